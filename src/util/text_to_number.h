// Reading a number as the user typed it, whichever of "," and "." was used for the decimals.
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/locale.h"

namespace fz {

char GetDecimalSeparator(const sys::Locale& locale);

// Trimmed, and with every occurrence of the separator the user's locale does not use ("," or ".")
// replaced by the one it uses; so a grouping character becomes a decimal separator too.
std::string FixDecimalSeparator(std::string_view text, const sys::Locale& locale);

// The number in text under the user's locale, or defaultValue for a text that is blank or does
// not convert (no message).
double TextToNumber(std::string_view text, double defaultValue, const sys::Locale& locale);

}  // namespace fz
