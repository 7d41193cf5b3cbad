#include "preview/criterion_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "util/number_text.h"

namespace fz {

namespace {

struct TypedPoint {
    char letter;
    double value;
};

// The break points the shape takes from the user, lettered by the box they were typed in: a
// decreasing ramp holds the boxes a and b in c and d once filled.
std::vector<TypedPoint> typedPoints(const FuzzyNumber& n) {
    switch (n.shapeCode) {
        case shape::Singleton:
            return {{'a', n.a}};
        case shape::Triangle:
            return {{'a', n.a}, {'b', n.b}, {'c', n.c}};
        case shape::Increasing:
            return {{'a', n.a}, {'b', n.b}};
        case shape::Decreasing:
            return {{'a', n.c}, {'b', n.d}};
        case shape::Trapezoid:
            return {{'a', n.a}, {'b', n.b}, {'c', n.c}, {'d', n.d}};
        default:
            return {};
    }
}

// The fuzzy number's degree as a line from low to high through its break points.
std::vector<ui::PreviewPicture::Point> curve(const FuzzyNumber& n, double low, double high) {
    switch (n.shapeCode) {
        case shape::Singleton:
            return {{low, 0}, {n.a, 0}, {n.a, 1}, {n.a, 0}, {high, 0}};
        case shape::Triangle:
            return {{low, 0}, {n.a, 0}, {n.b, 1}, {n.c, 0}, {high, 0}};
        case shape::Increasing:
            return {{low, 0}, {n.a, 0}, {n.b, 1}, {high, 1}};
        case shape::Decreasing:
            return {{low, 1}, {n.c, 1}, {n.d, 0}, {high, 0}};
        case shape::Trapezoid:
            return {{low, 0}, {n.a, 0}, {n.b, 1}, {n.c, 1}, {n.d, 0}, {high, 0}};
        default:
            return {};
    }
}

// Round steps of 1, 2 or 5 times a power of ten, about `wanted` of them from low to high. Halves and
// fractions are taken before differences, which may not fit a double.
double niceStep(double low, double high, int wanted) {
    const double raw = high / wanted - low / wanted;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= raw)
            return factor * magnitude;
    }
    return 10 * magnitude;
}

// The multiples of step from low to high; far from 0 neighbouring multiples may be the same double,
// so the count is bounded rather than the value stepped.
std::vector<double> ticks(double low, double high, double step) {
    constexpr int kMaxTicks = 20;
    std::vector<double> at;
    const double first = std::ceil(low / step);
    for (int i = 0; i < kMaxTicks; ++i) {
        const double tick = (first + i) * step;
        if (!(tick <= high))
            break;
        if (at.empty() || tick > at.back())
            at.push_back(tick);
    }
    return at;
}

// The horizontal axis: the histogram and the typed break points, with a little room on both sides.
std::pair<double, double> axisRange(const Histogram& histogram, const std::vector<TypedPoint>& points) {
    std::vector<double> ends;
    if (!histogram.counts.empty()) {
        ends.push_back(histogram.low);
        ends.push_back(histogram.high);
    }
    for (const TypedPoint& p : points) {
        if (std::isfinite(p.value))
            ends.push_back(p.value);
    }
    if (ends.empty())
        return {0, 1};
    const auto [low, high] = std::minmax_element(ends.begin(), ends.end());
    const double room = *high > *low ? *high / 25 - *low / 25 : std::max(std::abs(*low) / 10, 1.0);
    constexpr double kLargest = std::numeric_limits<double>::max();
    return {std::max(*low - room, -kLargest), std::min(*high + room, kLargest)};
}

std::string countsLine(const MembershipCounts& counts, const TextSource& texts) {
    auto item = [&](int16_t text, int64_t count) { return texts(text) + " : " + std::to_string(count); };
    return item(text::DegreeZero, counts.zero) + "     " + item(text::DegreeBetween, counts.partial) +
           "     " + item(text::DegreeOne, counts.one) + "     " + item(text::NoValue, counts.none);
}

}  // namespace

ui::PreviewPicture criterionPicture(const CriterionPreview& preview, const PreviewOutcome& outcome,
                                    const TextSource& texts, const sys::Locale& locale) {
    const char separator = locale.decimalSeparator();
    const Histogram& histogram = preview.histogram();
    const std::vector<TypedPoint> points =
        outcome.inOrder ? typedPoints(outcome.number) : std::vector<TypedPoint>{};

    ui::PreviewPicture picture;
    picture.title = preview.fieldName();
    picture.note = texts(text::MissingValues) + " : " + std::to_string(preview.values().missing);

    std::tie(picture.low, picture.high) = axisRange(histogram, points);
    for (double at : ticks(picture.low, picture.high, niceStep(picture.low, picture.high, 6)))
        picture.xTicks.push_back({at, numberText(at, separator)});

    picture.binLow = histogram.low;
    picture.binWidth = histogram.width;
    picture.bins = histogram.counts;
    const int64_t highest =
        histogram.counts.empty() ? 0 : *std::max_element(histogram.counts.begin(), histogram.counts.end());
    const double countStep = highest > 0 ? std::max(1.0, niceStep(0, static_cast<double>(highest), 4)) : 1;
    picture.countTop = std::max(countStep, std::ceil(static_cast<double>(highest) / countStep) * countStep);
    for (double at : ticks(0, picture.countTop, countStep))
        picture.countTicks.push_back({at, numberText(at, separator)});
    picture.countCaption = texts(text::FeatureCount);

    for (double at : {0.0, 0.5, 1.0})
        picture.degreeTicks.push_back({at, numberText(at, separator)});
    picture.degreeCaption = texts(text::Degree);

    if (!outcome.inOrder) {
        picture.message = orderRefusalText(outcome.number, texts(text::OutOfOrder), locale);
        return picture;
    }
    picture.curve = curve(outcome.number, picture.low, picture.high);
    for (const TypedPoint& p : points)
        picture.marks.push_back({p.value, std::string(1, p.letter) + " = " + numberText(p.value, separator)});
    if (outcome.counts)
        picture.footer = countsLine(*outcome.counts, texts);
    else if (outcome.failure)
        picture.footer = std::to_string(outcome.failure->number()) + "  " + outcome.failure->description();
    return picture;
}

}  // namespace fz
