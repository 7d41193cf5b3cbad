// The bins of a histogram, chosen from the data: equal widths by the Freedman–Diaconis rule,
// clamped to a count that stays readable.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fz {

inline constexpr int kMinBins = 5;
inline constexpr int kMaxBins = 60;

// Bin i holds the values in [low + i·width, low + (i+1)·width); the last one all the rest, up to high.
struct Histogram {
    double low = 0;
    double high = 0;
    double width = 0;
    std::vector<int64_t> counts;  // empty without values
};

// Bins over the sorted values, infinite ones left out: width 2·IQR/∛n, at least kMinBins and at
// most kMaxBins of them. Whole numbers get whole widths and bin edges half-way between two whole
// numbers, so that no value lies on an edge. One bin when every value is the same.
Histogram binValues(std::span<const double> sorted);

}  // namespace fz
