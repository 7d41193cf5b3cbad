#include "dialog/stage_message.h"

#include <string>

namespace fz {

void showStageError(ui::UserInterface& ui, const AppError& error, std::string_view literal, int stage) {
    std::string text = std::to_string(error.number()) + "  " + error.description();
    text += literal;
    text += std::to_string(stage);
    ui.messageBox(text, ui::Icon::None);
}

}  // namespace fz
