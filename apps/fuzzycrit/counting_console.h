// The console's boxes, counted: a box shown where none is expected reports a failure.
#pragma once

#include "platform/ui/user_interface.h"

namespace fz::cli {

class CountingConsole final : public ui::UserInterface {
  public:
    int boxes = 0;
    void beep() override {}
    void setBusyPointer(bool) override {}
    std::string openFileName(std::string_view title, const std::vector<ui::FileFilter>& filters) override {
        return m_console.openFileName(title, filters);
    }

  protected:
    void showBox(std::string_view text, ui::Icon icon, std::string_view title) override {
        ++boxes;
        m_console.messageBox(text, icon, title);
    }

  private:
    ui::ConsoleUserInterface m_console;
};

}  // namespace fz::cli
