/*
 * Checks the conversions between numbers and text under a decimal comma and a decimal period. Text
 * goes in through TextToNumber, which takes a default for what does not convert, and
 * FixDecimalSeparator is tested alone for the trimming and replacing of separators. Output goes
 * through numberText, which is handed its separator directly. The locales come from localeWith, so
 * the results do not hang on the machine's settings.
 */
#include <gtest/gtest.h>

#include "tests/support/test_locale.h"
#include "util/number_text.h"
#include "util/text_to_number.h"

namespace fz {
namespace {

using test::localeWith;

struct TypedCase {
    const char* text;
    double underComma;
    double underPeriod;
};

class TypedBreakPoint : public testing::TestWithParam<TypedCase> {};

// A break point is read as the user typed it: both separators are taken as decimals, and what
// does not convert falls back to the default without a word.
TEST_P(TypedBreakPoint, ReadsUnderBothSeparators) {
    // No text in the table stands for this value, so getting it back shows that the default was
    // used.
    constexpr double kDefault = -9999;
    EXPECT_EQ(TextToNumber(GetParam().text, kDefault, localeWith(',')), GetParam().underComma)
        << "\"" << GetParam().text << "\"";
    EXPECT_EQ(TextToNumber(GetParam().text, kDefault, localeWith('.')), GetParam().underPeriod)
        << "\"" << GetParam().text << "\"";
}

// A comma does not group thousands: "1,000" is 1, and "1,000.5" has two decimal separators and
// fails. Too large a number gives the default, but too small a one gives 0. Spaces around the
// number are dropped, a tab is not.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedBreakPoint,
    testing::Values(TypedCase{"2,5", 2.5, 2.5}, TypedCase{"2.5", 2.5, 2.5}, TypedCase{"  7  ", 7, 7},
                    TypedCase{"", -9999, -9999}, TypedCase{"   ", -9999, -9999},
                    TypedCase{"abc", -9999, -9999}, TypedCase{"1,000.5", -9999, -9999},
                    TypedCase{"1,000", 1, 1}, TypedCase{"-0,25", -0.25, -0.25}, TypedCase{"+3", 3, 3},
                    TypedCase{"1E+15", 1e15, 1e15}, TypedCase{"-1,5e-12", -1.5e-12, -1.5e-12},
                    TypedCase{"1e308", 1e308, 1e308}, TypedCase{"1e309", -9999, -9999},
                    TypedCase{"1e-400", 0, 0}, TypedCase{"12 345", -9999, -9999},
                    TypedCase{"5 %", -9999, -9999}, TypedCase{"\t7", -9999, -9999},
                    TypedCase{"0.1234567890123456789", 0.1234567890123456789, 0.1234567890123456789}));

TEST(TextToNumber, EmptyTextGivesTheCallersDefault) {
    const sys::FixedLocale period = localeWith('.');
    EXPECT_EQ(TextToNumber("", 0, period), 0);
    EXPECT_EQ(TextToNumber("x", 0, period), 0);
}

TEST(FixDecimalSeparator, ReplacesTheOtherSeparatorAfterTrimming) {
    const sys::FixedLocale comma = localeWith(',');
    EXPECT_EQ(GetDecimalSeparator(comma), ',');
    // Each period is replaced, not just the last, so a text with two separators stays
    // unconvertible.
    EXPECT_EQ(FixDecimalSeparator(" 1.000.5 ", comma), "1,000,5");
    EXPECT_EQ(FixDecimalSeparator("2,5", comma), "2,5");
    const sys::FixedLocale period = localeWith('.');
    EXPECT_EQ(GetDecimalSeparator(period), '.');
    EXPECT_EQ(FixDecimalSeparator(" 1,000.5", period), "1.000.5");
    EXPECT_EQ(FixDecimalSeparator("", period), "");
}

TEST(NumberText, UsesTheSeparatorItIsGiven) {
    EXPECT_EQ(numberText(0.5, kCodeDecimalSeparator), "0.5");
    EXPECT_EQ(numberText(-2.25, ','), "-2,25");
    // 1e14 is still written in full, while 1.5e15 already takes an exponent.
    EXPECT_EQ(numberText(1e14, ','), "100000000000000");
    EXPECT_EQ(numberText(-1e16, ','), "-1E+16");
    EXPECT_EQ(numberText(1.5e15, ','), "1,5E+15");
}

}  // namespace
}  // namespace fz
