// The one written form of a break point: in messages and lists with the user's decimal
// separator, in calculator code with a period.
#pragma once

#include <string>

namespace fz {

inline constexpr char kCodeDecimalSeparator = '.';

// Rounded to 15 significant digits, shortest, no grouping; exponent form from 10^15 on (1E+15,
// -1E+16) and below 10^-4 (1E-05).
std::string numberText(double value, char decimalSeparator);

}  // namespace fz
