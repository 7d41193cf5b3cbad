// The component's message boxes, beep and busy pointer in a Qt desktop: boxes are modal children of
// the window given (QGIS's main window).
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui/user_interface.h"

namespace fz::qgis {

class QtUserInterface final : public ui::UserInterface {
  public:
    explicit QtUserInterface(QWidget* parent) : m_parent(parent) {}
    ~QtUserInterface() override;
    void beep() override;
    // Nested calls keep the pointer busy until the last one ends.
    void setBusyPointer(bool busy) override;

  protected:
    void showBox(std::string_view text, ui::Icon icon, std::string_view title) override;

  private:
    QPointer<QWidget> m_parent;
    bool m_busy = false;
};

}  // namespace fz::qgis
