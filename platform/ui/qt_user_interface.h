// The user's screen through Qt Widgets: modal message boxes over the window in use, the system
// beep, the busy pointer and the file-open dialog. Needs a QApplication.
#pragma once

#include <string>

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
    // Opens in the folder of the last file chosen through this interface, so the folder is kept as
    // long as the component that owns the interface is loaded.
    std::string openFileName(std::string_view title, const std::vector<FileFilter>& filters) override;

  protected:
    void showBox(std::string_view text, Icon icon, std::string_view title) override;

  private:
    bool m_busy = false;
    std::string m_lastFolder;
};

}  // namespace fz::ui
