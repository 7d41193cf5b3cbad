// fuzzycrit stats run as a script runs it: the statistics text, an empty line and the distinct
// values, in the user's locale and language, on shapefiles written by GDAL.
#include <gtest/gtest.h>

#include "tests/apps/shipped_texts.h"
#include "tests/platform/gis/gis_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace fz::test {
namespace {

class FuzzycritStats : public ::testing::Test {
  protected:
    std::string layer(const std::vector<Cell>& values, Column column = {"POP", OFTReal, 24, 15}) {
        std::vector<std::vector<Cell>> rows;
        for (const Cell& v : values)
            rows.push_back({v});
        return writeShapefile({dir.path().string(), "communes", wkbPolygon, {column}, rows, {}});
    }
    ProcessResult stats(const std::vector<std::string>& args, const std::string& locale = "LC_ALL=C") {
        std::vector<std::string> all{"stats", dir / "communes.shp"};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram("fuzzycrit", all, {locale, "XDG_CONFIG_HOME=" + (dir / "config")});
    }
    TempDir dir;
};

TEST_F(FuzzycritStats, TextEmptyLineAndValuesInTheUsersLocaleAndLanguage) {
    layer({5.0, -2.5, Cell(), 10.0, 5.0});
    const ProcessResult run = stats({"--field", "POP", "--lang", "en"}, "LC_ALL=fr_FR.UTF-8");
    ASSERT_EQ(run.status, 0) << run.err;
    auto line = [](int number, const std::string& value) {
        return shippedText(number, "en") + " : " + value + "\n";
    };
    EXPECT_EQ(run.out, line(140, "") + "POP\n\n" + line(141, "-2,5") + line(142, "10") + line(143, "4,375") +
                           line(144, "4,46339276783928") + line(145, "4") + line(146, "3") +
                           "\n-2,5\n5\n10\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(FuzzycritStats, MoreThanAHundredDistinctValuesAreNotListed) {
    std::vector<Cell> values;
    for (int64_t i = 0; i < 101; ++i)
        values.push_back(i);
    layer(values, {"POP", OFTInteger, 9});
    const ProcessResult run = stats({"--field", "POP"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with(shippedText(146, "fr") + " : 101\n\nNb > 100\n")) << run.out;
}

TEST_F(FuzzycritStats, EveryValueMissingListsNothing) {
    layer({Cell(), Cell()});
    const ProcessResult run = stats({"--field", "POP"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with(shippedText(141, "fr") + " : \n" + shippedText(142, "fr") + " : \n" +
                                  shippedText(143, "fr") + " : \n" + shippedText(144, "fr") + " : \n" +
                                  shippedText(145, "fr") + " : 0\n" + shippedText(146, "fr") + " : 0\n\n"))
        << run.out;
}

// Names that differ in case alone are two attributes, each with its own figures.
TEST_F(FuzzycritStats, EachOfTwoNamesDifferingInCaseHasItsOwnFigures) {
    const std::string shp = writeShapefile({dir.path().string(),
                                            "communes",
                                            wkbPolygon,
                                            {{"pop", OFTReal, 24, 15}, {"XOP", OFTReal, 24, 15}},
                                            {{Cell(1.0), Cell(10.0)}, {Cell(2.0), Cell(30.0)}},
                                            {}});
    renameDbfField(shp, "XOP", "POP");
    for (const auto& [field, values] : {std::pair{"POP", "\n10\n30\n"}, std::pair{"pop", "\n1\n2\n"}}) {
        const ProcessResult run = stats({"--field", field});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out.ends_with(values)) << run.out;
        EXPECT_NE(run.out.find("\n" + std::string(field) + "\n"), std::string::npos) << run.out;
    }
}

TEST_F(FuzzycritStats, WithoutAnAttributeItIsWrongUsage) {
    layer({1.0});
    EXPECT_EQ(stats({}).status, 2);
    EXPECT_EQ(stats({"--field", "NOPE"}).status, 2);
}

}  // namespace
}  // namespace fz::test
