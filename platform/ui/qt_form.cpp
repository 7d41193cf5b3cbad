#include "platform/ui/qt_form.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "base/app_error.h"

namespace fz::ui {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr int kLayoutTwipsPerPixel = 15;

// Qt names the parts its widgets are made of (a list's viewport, its scroll bars) "qt_..."; the
// combo box's pop-up has no name at all.
bool isControl(const QWidget& widget) {
    const QString name = widget.objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

struct Dpi {
    double x;
    double y;
};

Dpi screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {96, 96};
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

int scaled(int layoutPixels, double dpi) {
    return twipsToPixels(layoutPixels * kLayoutTwipsPerPixel, dpi);
}

QSize scaled(QSize size, Dpi dpi) {
    // Qt's unbounded size stays unbounded.
    const auto one = [](int length, double d) {
        return length >= QWIDGETSIZE_MAX ? length : scaled(length, d);
    };
    return {one(size.width(), dpi.x), one(size.height(), dpi.y)};
}

void scalePlace(QWidget& widget, Dpi dpi) {
    const QRect place = widget.geometry();
    widget.setMinimumSize(scaled(widget.minimumSize(), dpi));
    widget.setMaximumSize(scaled(widget.maximumSize(), dpi));
    widget.setGeometry(scaled(place.x(), dpi.x), scaled(place.y(), dpi.y), scaled(place.width(), dpi.x),
                       scaled(place.height(), dpi.y));
}

}  // namespace

int twipsToPixels(int twips, double logicalDpi) {
    return static_cast<int>(std::lround(twips * logicalDpi / kTwipsPerInch));
}

LoadedForm::LoadedForm(std::unique_ptr<QWidget> window) : m_window(std::move(window)) {
    const Dpi dpi = screenDpi();
    scalePlace(*m_window, dpi);
    // Depth first, in creation order: the layout's own order, a frame's controls after it.
    for (QWidget* widget : m_window->findChildren<QWidget*>()) {
        if (!isControl(*widget))
            continue;
        scalePlace(*widget, dpi);
        m_controls.push_back(widget);
    }
}

LoadedForm::~LoadedForm() = default;

QWidget* LoadedForm::find(const char* name) const {
    for (QWidget* widget : m_controls) {
        if (widget->objectName() == QLatin1String(name))
            return widget;
    }
    return nullptr;
}

void LoadedForm::missing(const char* name) const {
    throw AppError(errc::ObjectNotSet, kComponentName,
                   runtimeErrorDescription(errc::ObjectNotSet) + ": " + m_window->objectName().toStdString() +
                       "." + name);
}

}  // namespace fz::ui
