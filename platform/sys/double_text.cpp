#include "platform/sys/double_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace fz::sys {

namespace {

constexpr int kSignificantDigits = 15;

}  // namespace

std::string doubleToText(double value, char decimalSeparator) {
    if (value == 0)
        return "0";  // -0 too: it is not negative
    char buffer[64];
    if (!std::isfinite(value)) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        return std::string(buffer, end);
    }
    // "-d.dddddddddddddde+XX", correctly rounded and independent of the C library's locale.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                   kSignificantDigits - 1)
                         .ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const bool negative = text.front() == '-';
    const std::size_t ePos = text.find('e');
    const std::string_view mantissa = text.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    const int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());

    std::string digits;
    for (char ch : mantissa)
        if (ch != '.')
            digits += ch;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent >= kSignificantDigits || exponent < -4) {
        out += digits.front();
        if (digits.size() > 1) {
            out += decimalSeparator;
            out.append(digits, 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out += decimalSeparator;
            out.append(digits, whole);
        }
    } else {
        out += '0';
        out += decimalSeparator;
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

}  // namespace fz::sys
