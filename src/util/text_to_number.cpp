#include "util/text_to_number.h"

#include <algorithm>

#include "platform/sys/locale.h"
#include "util/blanks.h"

namespace fz {

char GetDecimalSeparator() {
    return sys::locale().decimalSeparator();
}

std::string FixDecimalSeparator(std::string_view text) {
    const char separator = GetDecimalSeparator();
    const char other = separator == ',' ? '.' : ',';
    std::string fixed(TrimBlanks(text));
    std::replace(fixed.begin(), fixed.end(), other, separator);
    return fixed;
}

double TextToNumber(std::string_view text, double defaultValue) {
    if (TrimBlanks(text).empty())
        return defaultValue;
    return sys::locale().toDouble(FixDecimalSeparator(text)).value_or(defaultValue);
}

}  // namespace fz
