// Names compared without regard to letter case over the whole of Unicode, as the desktop database
// engine compares its column names and dBase readers their field names: "FRANÇAIS" is "Français",
// "DENSITÉ" is "densité".
#pragma once

#include <string_view>

namespace fz::sys {

// Both UTF-8; a byte that is not well-formed UTF-8 matches only the same byte.
bool sameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace fz::sys
