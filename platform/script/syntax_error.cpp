/*
 * Joins what was expected, the part and the line into one description and wraps it in an AppError.
 */
#include "platform/script/syntax_error.h"

namespace fz::script {

AppError syntaxError(int32_t number, std::string_view what, std::string_view part, int32_t line) {
    std::string description(what);
    description += " (";
    description += part;
    description += ", line " + std::to_string(line) + ")";
    return AppError(number, kErrorSource, std::move(description), line);
}

}  // namespace fz::script
