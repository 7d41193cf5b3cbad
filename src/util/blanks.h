// Blanks are spaces only, as the dialog's boxes and the control tags are trimmed.
#pragma once

#include <string_view>

namespace fz {

inline std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace fz
