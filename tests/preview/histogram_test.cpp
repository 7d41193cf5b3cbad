// Bins chosen from the data: every finite value in the bin that covers it, a readable number of
// bins, whole widths centred on whole numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "preview/histogram.h"

namespace fz {
namespace {

// Runs binValues over a table of data sets and checks the counts against ones worked out value by
// value from the histogram's own low and width. The table fixes a bin count or a width where the
// data settle it; elsewhere the count must lie within kMinBins and kMaxBins. The inputs are in
// ascending order, which lets the checks take the first and last finite values as the extremes.
struct Case {
    const char* what;
    std::vector<double> values;
    size_t bins;   // 0: any count from kMinBins to kMaxBins
    double width;  // 0: any
    double low;    // checked with width
};

std::vector<double> sortedDraws(int n, auto distribution) {
    // A fixed seed, so a failing draw comes back on the next run with the same standard library.
    std::mt19937_64 random(42);
    std::vector<double> values(static_cast<size_t>(n));
    for (double& v : values)
        v = distribution(random);
    std::sort(values.begin(), values.end());
    return values;
}

// Ascending, with each number repeated: from -1 to 1 five times gives 15 values.
std::vector<double> wholeNumbers(int from, int to, int times) {
    std::vector<double> values;
    for (int v = from; v <= to; ++v)
        values.insert(values.end(), static_cast<size_t>(times), v);
    return values;
}

TEST(Histogram, BinsEveryFiniteValueWhereItBelongs) {
    const Case cases[] = {
        {"nothing", {}, 0, 0, 0},
        {"one value, repeated", {2.5, 2.5, 2.5}, 1, 0.25, 2.375},
        {"one whole value", {7, 7}, 1, 1, 6.5},
        {"small whole numbers: one bin each", wholeNumbers(1, 9, 20), 9, 1, 0.5},
        {"three whole numbers", wholeNumbers(-1, 1, 5), 3, 1, -1.5},
        {"many whole numbers: whole widths", wholeNumbers(0, 5000, 1), 0, 0, -0.5},
        {"uniform", sortedDraws(5000, std::uniform_real_distribution<double>(0, 1)), 0, 0, 0},
        {"long tail: clamped", sortedDraws(20000, std::lognormal_distribution<double>(0, 2.5)), kMaxBins, 0,
         0},
        {"two values far apart: at least the minimum", {0.5, 0.5, 0.5, 0.5, 1e6 + 0.5}, kMinBins, 0, 0},
        {"infinite values left out", {-INFINITY, 0.5, 1.5, 2.5, 3.5, INFINITY}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Histogram h = binValues(c.values);
        std::vector<double> finite;
        std::copy_if(c.values.begin(), c.values.end(), std::back_inserter(finite),
                     [](double v) { return std::isfinite(v); });
        // Without a finite value there must be no bins, and front() and back() below would have
        // nothing to read.
        if (finite.empty()) {
            EXPECT_TRUE(h.counts.empty());
            continue;
        }
        if (c.bins != 0) {
            EXPECT_EQ(h.counts.size(), c.bins);
        } else {
            EXPECT_GE(h.counts.size(), size_t{kMinBins});
            EXPECT_LE(h.counts.size(), size_t{kMaxBins});
        }
        // A single repeated value sits in the middle of its bin: 2.375 + 0.25 / 2 = 2.5, and 6.5 +
        // 1 / 2 = 7.
        if (c.width != 0) {
            EXPECT_DOUBLE_EQ(h.width, c.width);
            EXPECT_DOUBLE_EQ(h.low, c.low);
        }
        // With whole widths and edges on halves, no whole number falls on an edge. For 1 to 9 the
        // low edge is 0.5, and the first bin runs from 0.5 to 1.5.
        if (std::all_of(finite.begin(), finite.end(), [](double v) { return std::floor(v) == v; })) {
            EXPECT_EQ(h.width, std::floor(h.width));
            EXPECT_EQ(h.low - std::floor(h.low), 0.5);
        }
        std::vector<int64_t> expected(h.counts.size(), 0);
        for (double v : finite) {
            // For 1 to 9, the value 9 gives floor((9 - 0.5) / 1) = 8, the last of nine bins. A
            // value right on the upper edge would give an index one too high, so it is put in the
            // last bin.
            const auto bin = static_cast<size_t>(std::floor((v - h.low) / h.width));
            ++expected[std::min(bin, h.counts.size() - 1)];
        }
        EXPECT_EQ(h.counts, expected);
        EXPECT_LE(h.low, finite.front());
        EXPECT_GE(h.high, finite.back());
    }
}

}  // namespace
}  // namespace fz
