/*
 * Checks reading and writing numbers and dates under a locale, and the OLE date arithmetic beneath
 * it. FixedLocale is given its separator and forms directly, while localeFromNames and
 * localeFromEnvironment derive them from POSIX locale names. Expected date texts start from
 * toOleDate, so an error there would also show in the formatting tests. The last groups take the
 * conversion through both directions, rounding and the ends of the calendar.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "base/app_error.h"
#include "platform/sys/environment_locale.h"
#include "platform/sys/fixed_locale.h"
#include "platform/sys/ole_date.h"

namespace fz::sys {
namespace {

struct ReadCase {
    char separator;
    const char* text;
    // Empty when the text has to be refused as a whole; a valid start such as the 12 in "12abc" is
    // not enough.
    std::optional<double> value;
};

class LocaleToDouble : public testing::TestWithParam<ReadCase> {};

TEST_P(LocaleToDouble, AcceptsSignSeparatorAndExponentOnly) {
    const FixedLocale locale(GetParam().separator, "dd/MM/yyyy", "HH:mm:ss");
    EXPECT_EQ(locale.toDouble(GetParam().text), GetParam().value) << GetParam().text;
}

// Too large and too small are treated differently: 1e400 is refused, while 1e-400 is read as 0 and
// the subnormal 2.5e-310 keeps its value. The other locale's separator is refused, not skipped, so
// "2.5" under a comma locale does not turn into 25 or 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, LocaleToDouble,
    testing::Values(ReadCase{'.', "2.5", 2.5}, ReadCase{',', "2,5", 2.5}, ReadCase{',', "2.5", std::nullopt},
                    ReadCase{'.', "2,5", std::nullopt}, ReadCase{'.', "-7", -7.0}, ReadCase{'.', "+7", 7.0},
                    ReadCase{'.', ".5", 0.5}, ReadCase{'.', "5.", 5.0}, ReadCase{'.', "1E+15", 1e15},
                    ReadCase{',', "-1,5e-3", -0.0015}, ReadCase{'.', "1.000.5", std::nullopt},
                    ReadCase{'.', "", std::nullopt}, ReadCase{'.', "-", std::nullopt},
                    ReadCase{'.', ".", std::nullopt}, ReadCase{'.', "1e", std::nullopt},
                    ReadCase{'.', "1e+", std::nullopt}, ReadCase{'.', " 7", std::nullopt},
                    ReadCase{'.', "7 ", std::nullopt}, ReadCase{'.', "abc", std::nullopt},
                    ReadCase{'.', "12abc", std::nullopt}, ReadCase{'.', "inf", std::nullopt},
                    ReadCase{'.', "nan", std::nullopt}, ReadCase{'.', "0x10", std::nullopt},
                    ReadCase{'.', "--5", std::nullopt}, ReadCase{'.', "1e400", std::nullopt},
                    ReadCase{'.', "-1e400", std::nullopt}, ReadCase{'.', "1e-400", 0.0},
                    ReadCase{'.', "2.5e-310", 2.5e-310},
                    ReadCase{'.', "1.7976931348623157e308", 1.7976931348623157e308}));

TEST(FixedLocale, FormatsDateTimesWithItsForms) {
    const FixedLocale french(',', "dd/MM/yyyy", "HH:mm:ss");
    const FixedLocale american('.', "M/d/yyyy", "h:mm:ss AP");
    const OleDate afternoon = toOleDate({2024, 3, 5, 14, 7, 9});
    const OleDate midnight = toOleDate({2024, 3, 5, 0, 0, 0});

    EXPECT_EQ(french.formatDateTime(afternoon), "05/03/2024 14:07:09");
    EXPECT_EQ(american.formatDateTime(afternoon), "3/5/2024 2:07:09 PM");
    // On the 12-hour clock hour 0 is written as 12 AM, just as 14 is written as 2 PM.
    EXPECT_EQ(american.formatDateTime(midnight), "3/5/2024 12:00:00 AM");
    EXPECT_EQ(french.formatGeneralDate(afternoon), "05/03/2024 14:07:09");
    // The general form drops the time when it is exactly midnight; formatDateTime writes it even
    // then.
    EXPECT_EQ(french.formatGeneralDate(midnight), "05/03/2024");
    EXPECT_EQ(french.formatDouble(-2.5), "-2,5");
    EXPECT_EQ(american.formatDouble(1e15), "1E+15");
}

struct NamesCase {
    const char* numeric;
    const char* time;
    char separator;
    const char* dateTime;  // 5 March 2024 14:07:09
};

class EnvironmentLocale : public testing::TestWithParam<NamesCase> {};

TEST_P(EnvironmentLocale, TakesSeparatorAndFormsFromTheNames) {
    const auto locale = localeFromNames(GetParam().numeric, GetParam().time);
    EXPECT_EQ(locale->decimalSeparator(), GetParam().separator);
    // 0.5 is written with a leading zero, so index 1 is the separator. This ties the one reported
    // to the one used in formatting.
    EXPECT_EQ(locale->formatDouble(0.5)[1], GetParam().separator);
    EXPECT_EQ(locale->formatDateTime(toOleDate({2024, 3, 5, 14, 7, 9})), GetParam().dateTime);
}

// The encoding and the modifier after the name do not change the result, and empty or unknown
// names fall back to a point and the year-first form. The two names count separately: de_CH with
// fr_FR gives a point in numbers and French dates.
INSTANTIATE_TEST_SUITE_P(Names, EnvironmentLocale,
                         testing::Values(NamesCase{"fr_FR.UTF-8", "fr_FR.UTF-8", ',', "05/03/2024 14:07:09"},
                                         NamesCase{"en_US.UTF-8", "en_US.UTF-8", '.', "3/5/2024 2:07:09 PM"},
                                         NamesCase{"de_DE@euro", "de_DE@euro", ',', "05.03.2024 14:07:09"},
                                         NamesCase{"C", "POSIX", '.', "2024-03-05 14:07:09"},
                                         NamesCase{"", "", '.', "2024-03-05 14:07:09"},
                                         NamesCase{"xx_YY", "C.UTF-8", '.', "2024-03-05 14:07:09"},
                                         NamesCase{"de_CH", "fr_FR", '.', "05/03/2024 14:07:09"},
                                         NamesCase{"fr_FR", "en_US", ',', "3/5/2024 2:07:09 PM"}));

TEST(EnvironmentLocale, LcAllOverridesTheCategoriesAndLang) {
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_NUMERIC", "fr_FR.UTF-8", 1);
    // LC_ALL may be inherited from the shell that runs the tests and would hide the two variables
    // set above.
    unsetenv("LC_ALL");
    EXPECT_EQ(localeFromEnvironment()->decimalSeparator(), ',');
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(localeFromEnvironment()->decimalSeparator(), '.');
    unsetenv("LC_ALL");
    unsetenv("LC_NUMERIC");
    // LANG decides only now that both LC_ALL and LC_NUMERIC are gone.
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(localeFromEnvironment()->decimalSeparator(), ',');
}

TEST(Locale, NowIsTheLocalClock) {
    const LocalDateTime local = toLocalDateTime(now());
    const std::time_t seconds = std::time(nullptr);
    std::tm expected{};
    localtime_r(&seconds, &expected);
    // std::tm counts years from 1900 and months from 0.
    EXPECT_EQ(local.year, expected.tm_year + 1900);
    EXPECT_EQ(local.month, expected.tm_mon + 1);
    EXPECT_EQ(local.day, expected.tm_mday);
    // The two clocks are read one after the other and the OLE date is rounded to a second, so the
    // times may differ slightly.
    EXPECT_NEAR(local.hour * 3600 + local.minute * 60 + local.second,
                expected.tm_hour * 3600 + expected.tm_min * 60 + expected.tm_sec, 2);
}

struct OleCase {
    OleDate date;
    LocalDateTime local;
};

class OleDates : public testing::TestWithParam<OleCase> {};

TEST_P(OleDates, ConvertBothWays) {
    EXPECT_EQ(toLocalDateTime(GetParam().date), GetParam().local);
    // The tolerance is in days: 1e-9 of a day is about 0.09 ms, far below the one-second
    // resolution of the local form.
    EXPECT_NEAR(toOleDate(GetParam().local), GetParam().date, 1e-9);
}

// Day 0 is 30 December 1899. The whole part counts days and the fraction is the time of day, which
// runs forward for negative dates too: -1.25 is day -1, 29 December, plus a quarter of a day,
// 06:00. Days 60 and 61 are 28 February and 1 March, as 1900 was not a leap year.
INSTANTIATE_TEST_SUITE_P(
    Days, OleDates,
    testing::Values(OleCase{0, {1899, 12, 30, 0, 0, 0}}, OleCase{1, {1899, 12, 31, 0, 0, 0}},
                    OleCase{2.5, {1900, 1, 1, 12, 0, 0}}, OleCase{60, {1900, 2, 28, 0, 0, 0}},
                    OleCase{61, {1900, 3, 1, 0, 0, 0}}, OleCase{36526, {2000, 1, 1, 0, 0, 0}},
                    OleCase{45356.75, {2024, 3, 5, 18, 0, 0}}, OleCase{-1.25, {1899, 12, 29, 6, 0, 0}},
                    OleCase{-36522, {1800, 1, 1, 0, 0, 0}}));

TEST(OleDates, RoundToTheSecondAcrossMidnight) {
    // 0.4 s before midnight rounds up, and the carry has to go through day, month and year, from
    // 31 December 1999 to 1 January 2000.
    EXPECT_EQ(toLocalDateTime(36526 - 0.4 / 86400), (LocalDateTime{2000, 1, 1, 0, 0, 0}));
    EXPECT_EQ(toLocalDateTime(36526 + 0.4 / 86400), (LocalDateTime{2000, 1, 1, 0, 0, 0}));
    // Day -1 is 29 December and 0.9999999 of a day is 86399.99 s. That rounds to 86400, a full
    // day, so the date moves on to the 30th.
    EXPECT_EQ(toLocalDateTime(-1.9999999), (LocalDateTime{1899, 12, 30, 0, 0, 0}));
}

TEST(OleDates, OutsideTheCalendarIsOverflow) {
    // The first and the last day count in full: noon on 1 January 100 is still valid although
    // -657434.5 is below -657434.
    EXPECT_EQ(toLocalDateTime(-657434.5), (LocalDateTime{100, 1, 1, 12, 0, 0}));
    EXPECT_EQ(toLocalDateTime(2958465.5), (LocalDateTime{9999, 12, 31, 12, 0, 0}));
    // The first two values lie one day beyond either end. NaN compares false with everything, so a
    // plain test for below or above the range would let it through.
    for (OleDate outside : {-657435.0, 2958466.0, std::nan(""), HUGE_VAL, -1e300}) {
        try {
            toLocalDateTime(outside);
            // This records a failure without leaving the test, so the remaining values are still
            // tried.
            ADD_FAILURE() << "no error for " << outside;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), errc::Overflow);
        }
    }
}

}  // namespace
}  // namespace fz::sys
