#include "platform/ui/qt_form.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QUiLoader>

#include <cmath>

#include "base/app_error.h"
#include "platform/ui/compiled_resources.h"

namespace fz::ui {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr int kLayoutTwipsPerPixel = 15;

// Keeps every widget the layout creates, in the layout's order.
class RecordingLoader final : public QUiLoader {
  public:
    std::vector<QWidget*> created;

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        QWidget* widget = QUiLoader::createWidget(className, parent, name);
        if (widget)
            created.push_back(widget);
        return widget;
    }
};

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

LoadedForm::LoadedForm(const std::string& name) {
    ensureResources();
    QFile layout(QString::fromStdString(":/" + name + ".ui"));
    if (!layout.open(QIODevice::ReadOnly))
        throw resourceNotFound(name);
    RecordingLoader loader;
    m_window.reset(loader.load(&layout));
    if (!m_window)
        throw resourceNotFound(name);
    const Dpi dpi = screenDpi();
    for (QWidget* widget : loader.created) {
        scalePlace(*widget, dpi);
        if (widget != m_window.get())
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
