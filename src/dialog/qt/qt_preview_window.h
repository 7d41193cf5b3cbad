// The criterion preview window on real widgets: a window of ours over the criterion dialog, not
// modal, painting the picture it is given and asking for it again whenever the dialog's criterion
// changes. Needs a QApplication.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "dialog/qt/qt_frm_back.h"
#include "platform/ui/preview_picture.h"

namespace fz::qt {

class QtPreviewWindow final : public QDialog {
  public:
    // A child window of form's, which closes with it and goes when it goes.
    QtPreviewWindow(const QtFrmBack& form, const std::string& caption,
                    std::function<ui::PreviewPicture()> picture);

    // What the window paints now.
    const ui::PreviewPicture& picture() const { return m_picture; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void redraw();

    std::function<ui::PreviewPicture()> m_draw;
    ui::PreviewPicture m_picture;
};

}  // namespace fz::qt
