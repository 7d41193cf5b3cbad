#include "dialog/qt/qt_preview_window.h"

#include <QPainter>

#include <utility>

#include "platform/ui/preview_painter.h"

namespace fz::qt {

namespace {

// As large as the picture that fuzzycrit preview writes by default.
constexpr QSize kInitialSize{800, 500};

}  // namespace

QtPreviewWindow::QtPreviewWindow(const QtFrmBack& form, const std::string& caption,
                                 std::function<ui::PreviewPicture()> picture)
    : QDialog(&form.window(), Qt::Window), m_draw(std::move(picture)) {
    setObjectName("frm_preview");
    setWindowTitle(QString::fromStdString(caption));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kInitialSize);
    form.followCriterion(*this, [this] { redraw(); });
    connect(&form.window(), &QDialog::finished, this, &QDialog::close);
    redraw();
}

void QtPreviewWindow::redraw() {
    m_picture = m_draw();
    update();
}

void QtPreviewWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ui::paintPreview(painter, rect(), m_picture);
}

}  // namespace fz::qt
