// Numbers sorted ascending by their bit patterns, in a few passes over them whatever their count:
// the distinct values of a million features are sorted several times faster than by comparisons.
#pragma once

#include <span>

namespace fz::gis {

// Ascending, as std::sort with < puts them, for numbers without NaN whose zeros are all +0.
void sortNumbers(std::span<double> numbers);

}  // namespace fz::gis
