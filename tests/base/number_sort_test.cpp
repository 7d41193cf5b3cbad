// The radix sort of numbers against std::sort, over numbers of every sign and magnitude.
#include "base/number_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace fz {
namespace {

TEST(NumberSort, SortsAsComparisonsDo) {
    std::mt19937_64 random(20270103);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const auto anyNumber = [&] {
        for (;;) {
            const double x = std::bit_cast<double>(random());
            if (!std::isnan(x))
                return x == 0 ? 0.0 : x;
        }
    };
    std::uniform_real_distribution<double> population(-5, 105);
    for (const std::size_t n : {0, 1, 7, 2047, 2048, 5000, 300'000}) {
        SCOPED_TRACE(n);
        // Any bits at all; a layer's values, repeated; a few values, each many times over.
        std::vector<double> any, values, few;
        for (std::size_t i = 0; i < n; ++i) {
            any.push_back(i % 97 == 0 ? (i % 2 ? kInf : -kInf) : anyNumber());
            values.push_back(std::round(population(random) * 1e6) / 1e6);
            few.push_back(static_cast<double>(random() % 5) - 2);
        }
        for (std::vector<double> numbers : {any, values, few}) {
            std::vector<double> expected = numbers;
            std::sort(expected.begin(), expected.end());
            sortNumbers(numbers);
            ASSERT_EQ(numbers, expected);
        }
    }
}

}  // namespace
}  // namespace fz
