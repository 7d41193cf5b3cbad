#include "util/text_to_number.h"

#include <algorithm>

#include "util/blanks.h"

namespace fz {

char GetDecimalSeparator(const sys::Locale& locale) {
    return locale.decimalSeparator();
}

std::string FixDecimalSeparator(std::string_view text, const sys::Locale& locale) {
    const char separator = GetDecimalSeparator(locale);
    const char other = separator == ',' ? '.' : ',';
    std::string fixed(trimBlanks(text));
    std::replace(fixed.begin(), fixed.end(), other, separator);
    return fixed;
}

double TextToNumber(std::string_view text, double defaultValue, const sys::Locale& locale) {
    if (trimBlanks(text).empty())
        return defaultValue;
    return locale.toDouble(FixDecimalSeparator(text, locale)).value_or(defaultValue);
}

}  // namespace fz
