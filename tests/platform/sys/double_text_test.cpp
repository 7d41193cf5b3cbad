/*
 * Checks how a double becomes text with at most 15 significant digits and a chosen decimal
 * separator. A table fixes the exact text at the edges between the plain and the exponent form.
 * Random values over some sixty powers of ten are then read back and compared with an independent
 * rounding.
 */
#include "platform/sys/double_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace fz::sys {
namespace {

struct TextCase {
    double value;
    const char* point;  // written with "."
};

class DoubleText : public testing::TestWithParam<TextCase> {};

TEST_P(DoubleText, WritesTheStandardForm) {
    EXPECT_EQ(doubleToText(GetParam().value, '.'), GetParam().point);
    // The comma form has to differ from the point form in the separator alone, so it is derived
    // from the same expected text.
    std::string comma = GetParam().point;
    for (char& ch : comma)
        if (ch == '.')
            ch = ',';
    EXPECT_EQ(doubleToText(GetParam().value, ','), comma);
}

// The form is chosen after rounding: 999999999999999.9 rounds to 1E+15 and takes the exponent,
// while 999999999999999 stays plain. On the small side 0.0001 is plain and 0.00001 is 1E-05. The
// exponent has a sign and at least two digits, and negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Forms, DoubleText,
    testing::Values(TextCase{0, "0"}, TextCase{-0.0, "0"}, TextCase{0.5, "0.5"}, TextCase{-0.5, "-0.5"},
                    TextCase{12, "12"}, TextCase{-9999, "-9999"}, TextCase{2.50, "2.5"},
                    TextCase{1e14, "100000000000000"}, TextCase{999999999999999, "999999999999999"},
                    TextCase{1e15, "1E+15"}, TextCase{-1e15, "-1E+15"}, TextCase{-1e16, "-1E+16"},
                    TextCase{999999999999999.9, "1E+15"}, TextCase{1.5e20, "1.5E+20"},
                    TextCase{1e100, "1E+100"}, TextCase{0.1234567890123456789, "0.123456789012346"},
                    TextCase{0.1 + 0.2, "0.3"}, TextCase{123456.7890123456, "123456.789012346"},
                    TextCase{0.0001, "0.0001"}, TextCase{0.00012345, "0.00012345"},
                    TextCase{0.00001, "1E-05"}, TextCase{-2.5e-7, "-2.5E-07"},
                    TextCase{5e-324, "4.94065645841247E-324"},
                    TextCase{1.7976931348623157e308, "1.79769313486232E+308"}));

// Whatever the magnitude, the text reads back as the value rounded to 15 significant digits.
TEST(DoubleText, ReadsBackAsTheValueRoundedToFifteenDigits) {
    // A constant seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 2000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        char rounded[40];
        // In scientific form the precision counts the digits after the point: one before it and 14
        // after make 15.
        const auto end =
            std::to_chars(rounded, rounded + sizeof rounded, value, std::chars_format::scientific, 14).ptr;
        double expected = 0;
        std::from_chars(rounded, end, expected);

        const std::string text = doubleToText(value, '.');
        std::string parseable = text;
        if (auto e = parseable.find('E'); e != std::string::npos)
            parseable[e] = 'e';
        double back = 0;
        const auto [ptr, ec] = std::from_chars(parseable.data(), parseable.data() + parseable.size(), back);
        ASSERT_EQ(ec, std::errc()) << text;
        // from_chars also succeeds when only the start of the text is a number, so the end pointer
        // has to be checked as well.
        ASSERT_EQ(ptr, parseable.data() + parseable.size()) << text;
        ASSERT_EQ(back, expected) << text;
        // The longest form has a sign, 15 digits, a point and an exponent such as E-324: 1 + 15 +
        // 1 + 5 = 22.
        ASSERT_LE(text.size(), 22u) << text;  // no padding, no trailing zeros
    }
}

}  // namespace
}  // namespace fz::sys
