#include "metadata/stage_message.h"

#include <string>

#include "platform/ui/user_interface.h"

namespace fz {

void showStageError(const AppError& error, std::string_view literal, int stage) {
    std::string text = std::to_string(error.number()) + "  " + error.description();
    text += literal;
    text += std::to_string(stage);
    ui::userInterface().messageBox(text, ui::Icon::None);
}

}  // namespace fz
