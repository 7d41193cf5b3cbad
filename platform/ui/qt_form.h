// A window laid out by one of the component's Qt Designer files, compiled into the component by uic.
// The files place controls in pixels at 96 dpi, 15 twips to a pixel; taking the window scales every
// place to the screen's logical dpi. Needs a QApplication.
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/compiled_resources.h"

namespace fz::ui {

class LoadedForm {
  public:
    // Takes the window as its layout made it, and scales it.
    explicit LoadedForm(std::unique_ptr<QWidget> window);
    ~LoadedForm();
    LoadedForm(const LoadedForm&) = delete;
    LoadedForm& operator=(const LoadedForm&) = delete;

    QWidget& window() const { return *m_window; }
    // The form's controls, the window excluded, in the layout's order: every widget of the window
    // with a name of its own (the parts that Qt's widgets are made of are not controls).
    const std::vector<QWidget*>& controls() const { return m_controls; }

    // The control of that name and kind; a layout without it raises error 91.
    template <class Widget>
    Widget& control(const char* name) const {
        return *checked(qobject_cast<Widget*>(find(name)), name);
    }

  private:
    QWidget* find(const char* name) const;
    template <class Widget>
    Widget* checked(Widget* widget, const char* name) const {
        if (!widget)
            missing(name);
        return widget;
    }
    [[noreturn]] void missing(const char* name) const;

    std::unique_ptr<QWidget> m_window;
    std::vector<QWidget*> m_controls;
};

// Pixels at the screen's logical dpi for a length in twips (1/1440 inch).
int twipsToPixels(int twips, double logicalDpi);

// A new window laid out by the uic class Layout (Ui::frm_back), the component's bitmaps at hand.
template <class Layout, class Window>
std::unique_ptr<QWidget> laidOut() {
    ensureResources();
    auto window = std::make_unique<Window>();
    Layout().setupUi(window.get());
    return window;
}

}  // namespace fz::ui
