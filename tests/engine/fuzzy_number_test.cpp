#include "engine/fuzzy_number.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/test_locale.h"

namespace fz {
namespace {

struct FillCase {
    int16_t shape;
    std::array<std::string, 4> boxes;
    FuzzyNumber filled;
    std::optional<std::string> refusal;  // after text 132 "T"; nullopt when accepted
};

class ReadFillCheck : public testing::TestWithParam<FillCase> {};

TEST_P(ReadFillCheck, GivesTheFilledNumberOrItsRefusal) {
    const sys::FixedLocale period = test::localeWith('.');
    const FillCase& c = GetParam();
    FuzzyNumber number = readFuzzyNumber(c.shape, c.boxes, period);
    fillFuzzyNumber(number);
    EXPECT_EQ(number, c.filled);
    EXPECT_EQ(isInOrder(number), !c.refusal.has_value());
    if (c.refusal) {
        EXPECT_EQ(orderRefusalText(number, "T", period), "T" + *c.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ReadFillCheck,
    testing::Values(
        // The singleton ignores whatever the hidden boxes hold.
        FillCase{1, {"5", "x", "-3", "7"}, {1, 5, 1e14, 1e15, 1e16}, std::nullopt},
        FillCase{1,
                 {"2e14", "", "", ""},
                 {1, 2e14, 1e14, 1e15, 1e16},
                 ":200000000000000:100000000000000:1E+15:1E+16"},
        FillCase{2, {"0", "5", "5", "1"}, {2, 0, 5, 5, 1e15}, std::nullopt},
        FillCase{2, {"0", "5", "", ""}, {2, 0, 5, -9999, 1e15}, ":0:5:-9999:1E+15"},
        FillCase{3, {"10", "", "", ""}, {3, 10, -9999, 1e14, 1e15}, ":10:-9999:100000000000000:1E+15"},
        FillCase{3, {"2.5", "10", "", ""}, {3, 2.5, 10, 1e14, 1e15}, std::nullopt},
        FillCase{4, {"20", "50", "", ""}, {4, -1e16, -1e15, 20, 50}, std::nullopt},
        FillCase{4, {"50", "20", "", ""}, {4, -1e16, -1e15, 50, 20}, ":-1E+16:-1E+15:50:20"},
        FillCase{4, {"", "", "1", "2"}, {4, -1e16, -1e15, 0, -9999}, ":-1E+16:-1E+15:0:-9999"},
        FillCase{5, {"0", "10", "20", "30"}, {5, 0, 10, 20, 30}, std::nullopt},
        FillCase{5, {"0", "10", "10", "10"}, {5, 0, 10, 10, 10}, std::nullopt},
        FillCase{5, {"0", "10", "20", "abc"}, {5, 0, 10, 20, -9999}, ":0:10:20:-9999"},
        // No shape chosen: nothing filled, the values as read are checked.
        FillCase{0, {"", "", "", ""}, {0, 0, -9999, -9999, -9999}, ":0:-9999:-9999:-9999"},
        FillCase{0, {"-1e5", "-9999", "-9999", "1"}, {0, -1e5, -9999, -9999, 1}, std::nullopt},
        FillCase{9, {"1", "2", "3", "4"}, {9, 1, 2, 3, 4}, std::nullopt}));

TEST(OrderRefusalText, WritesTheValuesWithTheUsersSeparator) {
    const sys::FixedLocale comma = test::localeWith(',');
    FuzzyNumber number =
        readFuzzyNumber(shape::Triangle, {"2.5", "1,25", "0.1234567890123456789", ""}, comma);
    fillFuzzyNumber(number);
    ASSERT_FALSE(isInOrder(number));
    EXPECT_EQ(orderRefusalText(number, "Les valeurs ne sont pas croissantes", comma),
              "Les valeurs ne sont pas croissantes:2,5:1,25:0,123456789012346:1E+15");
}

}  // namespace
}  // namespace fz
