#include "engine/fuzzy_number.h"

#include "util/number_text.h"
#include "util/text_to_number.h"

namespace fz {

namespace {

// The break points a shape does not take from the user lie beyond any attribute value, in order:
// the near one, then the middle one, then the far one (negated, below every value).
constexpr double kFillNear = 1e14;
constexpr double kFillMiddle = 1e15;
constexpr double kFillFar = 1e16;

}  // namespace

FuzzyNumber readFuzzyNumber(int16_t shapeCode, const std::array<std::string, 4>& boxes,
                            const sys::Locale& locale) {
    return {shapeCode, TextToNumber(boxes[0], kDefaultA, locale), TextToNumber(boxes[1], kDefaultBCD, locale),
            TextToNumber(boxes[2], kDefaultBCD, locale), TextToNumber(boxes[3], kDefaultBCD, locale)};
}

void fillFuzzyNumber(FuzzyNumber& n) {
    switch (n.shapeCode) {
        case shape::Singleton:
            n.b = kFillNear;
            n.c = kFillMiddle;
            n.d = kFillFar;
            break;
        case shape::Triangle:
            n.d = kFillMiddle;
            break;
        case shape::Increasing:
            n.c = kFillNear;
            n.d = kFillMiddle;
            break;
        case shape::Decreasing:
            n.d = n.b;
            n.c = n.a;
            n.a = -kFillFar;
            n.b = -kFillMiddle;
            break;
        default:
            break;
    }
}

bool isInOrder(const FuzzyNumber& n) {
    return n.b >= n.a && n.c >= n.b && n.d >= n.c;
}

std::string orderRefusalText(const FuzzyNumber& n, std::string_view text132, const sys::Locale& locale) {
    const char separator = GetDecimalSeparator(locale);
    std::string text(text132);
    for (double value : {n.a, n.b, n.c, n.d}) {
        text += ':';
        text += numberText(value, separator);
    }
    return text;
}

}  // namespace fz
