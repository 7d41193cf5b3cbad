// Reports of the command class's failures: where it failed (procedure, module, line) and the
// error, in an exclamation box that asks the user to note them down. The error ends there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/user_interface.h"

namespace fz {

// Names the command class's source in every location text.
inline constexpr std::string_view kCommandModuleLabel = "src/host/clsRequêteSouple.cpp";

// "Line : " and the line number; the empty text for line 0.
std::string ErrorLineText(int32_t lineNumber);

// The location text of a failing procedure of the command class: its name, a space, the module
// label, a space and the line text.
std::string commandErrorLocation(std::string_view procedureName, int32_t lineNumber);

// Beeps and shows the call-stack message in a box titled "Unexpected Program Error". The source
// is not shown. Never throws: the failing procedure then returns as if it had succeeded.
void HandleError(ui::UserInterface& ui, std::string_view location, int32_t number, std::string_view source,
                 std::string_view description) noexcept;

}  // namespace fz
