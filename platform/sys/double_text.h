// The platform's standard conversion of a double to text: at most 15 significant digits, the
// shortest such text, exponent form for very large or very small magnitudes.
#pragma once

#include <string>

namespace fz::sys {

// 0.5, 12, -3.25, 100000000000000, 1E+15, -1.5E+20, 1E-05: no grouping, no trailing zeros, a digit
// before the separator, exponent form from 10^15 on and below 10^-4 (sign and at least two digits).
std::string doubleToText(double value, char decimalSeparator);

}  // namespace fz::sys
