// Numbers sorted ascending by their bit patterns, in a few passes over them whatever their count:
// the distinct values of a million features are sorted several times faster than by comparisons.
#pragma once

#include <span>

namespace fz {

// Ascending, in an order that std::sort with < may give: numbers without NaN, -0 before +0.
void sortNumbers(std::span<double> numbers);

}  // namespace fz
