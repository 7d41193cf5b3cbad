#include "platform/ui/user_interface.h"

#include "base/component_name.h"

namespace fz::ui {

void UserInterface::messageBox(std::string_view text, Icon icon, std::string_view title) {
    showBox(text, icon, title.empty() ? std::string_view(kComponentName) : title);
}

}  // namespace fz::ui
