#include "errors/call_stack_report.h"

namespace fz {

namespace {

constexpr std::string_view kEnd = "\r\n";

std::string errorBlock(int32_t number, std::string_view description) {
    std::string block;
    block.append(kEnd).append("Error Number ").append(kEnd);
    block.append("\t").append(std::to_string(number)).append(kEnd);
    block.append("Description").append(kEnd);
    block.append("\t").append(description).append(kEnd).append(kEnd);
    return block;
}

}  // namespace

std::string ErrorLineText(int32_t lineNumber) {
    return lineNumber == 0 ? std::string() : "Line : " + std::to_string(lineNumber);
}

std::string commandErrorLocation(std::string_view procedureName, int32_t lineNumber) {
    std::string location(procedureName);
    location.append(" ").append(kCommandModuleLabel).append(" ").append(ErrorLineText(lineNumber));
    return location;
}

void HandleError(ui::UserInterface& ui, std::string_view location, int32_t number,
                 std::string_view /*source*/, std::string_view description) noexcept {
    try {
        std::string message;
        message.append("An error has occured in the application.   Record the call stack sequence")
            .append(kEnd);
        message.append("and the description of the error.").append(kEnd).append(kEnd);
        message.append("Error Call Stack Sequence ").append(kEnd);
        message.append("\t").append(location).append(kEnd);
        message.append(errorBlock(number, description));

        ui.beep();
        ui.messageBox(message, ui::Icon::Exclamation, "Unexpected Program Error");
    } catch (...) {
        // Nothing is left to tell the user with.
    }
}

}  // namespace fz
