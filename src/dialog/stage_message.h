// The message of a procedure that reports its own errors: the number, two spaces, the
// description, the procedure's literal and the stage it had reached ("... Debug=3").
#pragma once

#include <string_view>

#include "base/app_error.h"
#include "platform/ui/user_interface.h"

namespace fz {

// Shows the message on ui in a box with an OK button and the component's title.
void showStageError(ui::UserInterface& ui, const AppError& error, std::string_view literal, int stage);
// The same for a stage that is empty until the procedure's first one, the message ending with
// ending after the stage.
void showStageError(ui::UserInterface& ui, const AppError& error, std::string_view literal,
                    std::string_view stage, std::string_view ending = {});

}  // namespace fz
