#include "platform/ui/user_interface.h"

#include <cstdio>

#include "base/app_error.h"

namespace fz::ui {

namespace {
ConsoleUserInterface g_console;
UserInterface* g_current = &g_console;
}  // namespace

void UserInterface::messageBox(std::string_view text, Icon icon, std::string_view title) {
    showBox(text, icon, title.empty() ? std::string_view(kComponentName) : title);
}

UserInterface& userInterface() { return *g_current; }

UserInterface* installUserInterface(UserInterface* ui) {
    UserInterface* previous = g_current;
    g_current = ui ? ui : &g_console;
    return previous;
}

void ConsoleUserInterface::showBox(std::string_view text, Icon, std::string_view title) {
    std::fprintf(stderr, "[%.*s]\n%.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
}

}  // namespace fz::ui
