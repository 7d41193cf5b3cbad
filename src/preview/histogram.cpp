#include "preview/histogram.h"

#include <algorithm>
#include <cmath>

namespace fz {

namespace {

// The value below which the fraction p of the sorted values lie, between neighbours linearly.
double quantile(std::span<const double> sorted, double p) {
    const double at = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

bool allWhole(std::span<const double> sorted) {
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    return std::all_of(sorted.begin(), sorted.end(),
                       [](double v) { return std::abs(v) < kExactIntegers && std::floor(v) == v; });
}

// Freedman–Diaconis; when half the values or more are equal the spread says nothing, and Sturges'
// count of bins takes its place.
double proposedWidth(std::span<const double> sorted, double range) {
    const double n = static_cast<double>(sorted.size());
    const double iqr = quantile(sorted, 0.75) - quantile(sorted, 0.25);
    if (iqr > 0)
        return 2 * iqr / std::cbrt(n);
    return range / (std::ceil(std::log2(n)) + 1);
}

Histogram counted(std::span<const double> sorted, double low, double high, double width, size_t binCount) {
    Histogram histogram{low, high, width, std::vector<int64_t>(binCount, 0)};
    auto from = sorted.begin();
    for (size_t i = 0; i < binCount; ++i) {
        const auto to = i + 1 == binCount
                            ? sorted.end()
                            : std::lower_bound(from, sorted.end(), low + width * static_cast<double>(i + 1));
        histogram.counts[i] = to - from;
        from = to;
    }
    return histogram;
}

}  // namespace

Histogram binValues(std::span<const double> values) {
    // Infinite values have no bin; the rest are binned as usual.
    const auto first = std::find_if(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    const auto last = std::find_if(first, values.end(), [](double v) { return !std::isfinite(v); });
    const std::span<const double> sorted(first, last);
    if (sorted.empty())
        return {};
    const double min = sorted.front();
    const double max = sorted.back();
    const double range = max - min;
    if (allWhole(sorted)) {
        // Whole widths and bins centred on whole numbers, so that no bin straddles a value.
        const double span = range + 1;
        const double width = std::clamp(std::ceil(proposedWidth(sorted, range)), std::ceil(span / kMaxBins),
                                        std::max(1.0, std::floor(span / kMinBins)));
        const double binCount = std::ceil(span / width);
        return counted(sorted, min - 0.5, min - 0.5 + binCount * width, width, static_cast<size_t>(binCount));
    }
    if (range == 0) {
        const double width = std::abs(min) / 10;
        return counted(sorted, min - width / 2, min + width / 2, width, 1);
    }
    if (!std::isfinite(range))  // values across most of the doubles' range
        return counted(sorted, min, max, max / kMinBins - min / kMinBins, kMinBins);
    const double proposed = std::ceil(range / proposedWidth(sorted, range));
    const auto binCount = static_cast<size_t>(std::clamp(proposed, double{kMinBins}, double{kMaxBins}));
    return counted(sorted, min, max, range / static_cast<double>(binCount), binCount);
}

}  // namespace fz
