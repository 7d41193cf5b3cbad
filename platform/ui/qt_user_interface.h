// The component's message boxes, beep and busy pointer in a Qt desktop: a box is modal over the
// window the user is working in (the map application's, or one of ours), or over the host
// application's main window while none is active. Needs a QApplication from the first box or
// pointer change on.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/ui/user_interface.h"

namespace fz::ui {

class QtUserInterface final : public UserInterface {
  public:
    QtUserInterface() = default;
    ~QtUserInterface() override;
    QtUserInterface(const QtUserInterface&) = delete;
    QtUserInterface& operator=(const QtUserInterface&) = delete;

    void beep() override;
    // The pointer is busy or not, however often it is asked: no count of nested requests.
    void setBusyPointer(bool busy) override;
    // The window a box shows over while no window is active; none when nullptr.
    void setHostWindow(QWidget* window) { m_hostWindow = window; }

  protected:
    void showBox(std::string_view text, Icon icon, std::string_view title) override;

  private:
    bool m_busy = false;
    QPointer<QWidget> m_hostWindow;
};

}  // namespace fz::ui
