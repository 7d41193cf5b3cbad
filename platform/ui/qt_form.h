// A window laid out in one of the component's Qt Designer files, compiled in as resources
// (":/NAME.ui"). The files place controls in pixels at 96 dpi, 15 twips to a pixel; loading scales
// every place to the screen's logical dpi. Needs a QApplication.
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace fz::ui {

class LoadedForm {
  public:
    // Loads the layout named name; a layout missing from the resources raises error 326.
    explicit LoadedForm(const std::string& name);
    ~LoadedForm();
    LoadedForm(const LoadedForm&) = delete;
    LoadedForm& operator=(const LoadedForm&) = delete;

    QWidget& window() const { return *m_window; }
    // The form's controls, the window excluded, in the layout's order.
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

}  // namespace fz::ui
