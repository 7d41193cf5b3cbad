#include "engine/fuzzy_number.h"

#include "util/number_text.h"
#include "util/text_to_number.h"

namespace fz {

namespace {

constexpr double k14 = 1e14;
constexpr double k15 = 1e15;
constexpr double k16 = 1e16;

}  // namespace

FuzzyNumber ReadFuzzyNumber(int16_t shapeCode, const std::array<std::string, 4>& boxes,
                            const sys::Locale& locale) {
    return {shapeCode, TextToNumber(boxes[0], kDefaultA, locale), TextToNumber(boxes[1], kDefaultBCD, locale),
            TextToNumber(boxes[2], kDefaultBCD, locale), TextToNumber(boxes[3], kDefaultBCD, locale)};
}

void FillFuzzyNumber(FuzzyNumber& n) {
    switch (n.shapeCode) {
        case shape::Singleton:
            n.b = k14;
            n.c = k15;
            n.d = k16;
            break;
        case shape::Triangle:
            n.d = k15;
            break;
        case shape::Increasing:
            n.c = k14;
            n.d = k15;
            break;
        case shape::Decreasing:
            n.d = n.b;
            n.c = n.a;
            n.a = -k16;
            n.b = -k15;
            break;
        default:
            break;
    }
}

bool IsInOrder(const FuzzyNumber& n) {
    return n.b >= n.a && n.c >= n.b && n.d >= n.c;
}

std::string OrderRefusalText(const FuzzyNumber& n, std::string_view text132, const sys::Locale& locale) {
    const char separator = GetDecimalSeparator(locale);
    std::string text(text132);
    for (double value : {n.a, n.b, n.c, n.d}) {
        text += ':';
        text += NumberText(value, separator);
    }
    return text;
}

}  // namespace fz
