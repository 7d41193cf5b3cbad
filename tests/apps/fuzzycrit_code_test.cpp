#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/run_process.h"
#include "tests/support/test_world.h"

namespace fz::test {
namespace {

ProcessResult code(const std::vector<std::string>& args,
                   const std::vector<std::string>& environment = {"LC_ALL=C"}) {
    std::vector<std::string> all = {"code"};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram("fuzzycrit", all, environment);
}

TEST(FuzzycritCode, PrintsExactlyThePreExpression) {
    const ProcessResult run =
        code({"--shape", "singleton", "--field", "POP", "--a", " 5 ", "--b", "garbage"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "dim Val \r\n"
              "if [POP]<>5 then\r\n"
              "Val=0\r\n"
              "else\r\n"
              " Val=1 \r\n"
              "end if");
    EXPECT_EQ(run.err, "");
}

// Break points are read under the user's locale, then written with a period whatever it is.
TEST(FuzzycritCode, ReadsTheBoxesUnderTheUsersLocale) {
    for (const char* locale : {"LC_ALL=fr_FR.UTF-8", "LC_ALL=en_US.UTF-8"}) {
        const ProcessResult run =
            code({"--shape=decreasing", "--field", "Alt", "--a", "2,5", "--b=50.25"}, {locale});
        ASSERT_EQ(run.status, 0) << locale << run.err;
        EXPECT_EQ(run.out.substr(0, run.out.find("if")),
                  "dim Val \r\n"
                  "dim Fac \r\n"
                  "dim A \r\n"
                  "A= (1/(2.5 -50.25))\r\n"
                  "dim B \r\n"
                  "B= (1/(-1E+15 -2.5))\r\n")
            << locale;
        EXPECT_TRUE(run.out.ends_with(" Val =0\r\nend if ")) << locale;
    }
}

TEST(FuzzycritCode, ShapeZeroPrintsNothing) {
    const ProcessResult run =
        code({"--shape", "0", "--field", "POP", "--a", "1", "--b", "2", "--c", "3", "--d", "4"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

struct RefusedCase {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    const char* message;
};

class FuzzycritRefusal : public testing::TestWithParam<RefusedCase> {};

// The dialog's box goes to standard error: its title, then its text: the localised text 132
// (whatever the language), then the values.
void expectRefusalBox(const ProcessResult& run, const std::string& values) {
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("[Sarvik_fuzzy]\n", 0), 0u) << run.err;
    EXPECT_TRUE(run.err.ends_with(values + "\n")) << run.err;
    EXPECT_EQ(run.err.find('\n', std::string("[Sarvik_fuzzy]\n").size()), run.err.size() - 1) << run.err;
}

TEST_P(FuzzycritRefusal, ExitsOneWithTheBoxOnStandardError) {
    expectRefusalBox(code(GetParam().args, GetParam().environment), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    OutOfOrder, FuzzycritRefusal,
    testing::Values(RefusedCase{{"--shape", "3", "--field", "POP", "--a", "10"},
                                {"LC_ALL=C"},
                                ":10:-9999:100000000000000:1E+15"},
                    RefusedCase{{"--shape", "decreasing", "--field", "POP", "--a", "50", "--b", "20"},
                                {"LC_ALL=C"},
                                ":-1E+16:-1E+15:50:20"},
                    RefusedCase{{"--shape", "triangle", "--field", "POP", "--a", "1.5", "--b", "0,5"},
                                {"LC_ALL=fr_FR.UTF-8"},
                                ":1,5:0,5:-9999:1E+15"},
                    RefusedCase{{"--shape", "0", "--field", "POP"}, {"LC_ALL=C"}, ":0:-9999:-9999:-9999"}));

class FuzzycritUsage : public testing::TestWithParam<std::vector<std::string>> {};

// Also when the stored language is one the texts lack, which stops any run that gets as far as
// loading them: the command line is checked first.
TEST_P(FuzzycritUsage, ExitsTwoAndPrintsNothingOnStandardOutput) {
    for (const char* stored : {"", "[params]\nlang=de\n"}) {
        std::ofstream(testFolder() / "config/Tolmar_Vaporel.ini") << stored;
        const ProcessResult run = runProgram("fuzzycrit", GetParam());
        EXPECT_EQ(run.status, 2) << stored;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("[clsResourceMDB-LoadREsData]"), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, FuzzycritUsage,
    testing::Values(std::vector<std::string>{}, std::vector<std::string>{"nosuch"},
                    std::vector<std::string>{"code", "--field", "POP"},
                    std::vector<std::string>{"code", "--shape", "1"},
                    std::vector<std::string>{"code", "--shape", "6", "--field", "POP"},
                    std::vector<std::string>{"code", "--shape", "Triangle", "--field", "POP"},
                    std::vector<std::string>{"code", "--shape", "1", "--field", "POP", "--a"},
                    std::vector<std::string>{"code", "--shape", "1", "--field", "POP", "--e", "1"},
                    std::vector<std::string>{"code", "--shape", "1", "--field", "POP", "--out", "X"},
                    std::vector<std::string>{"code", "--shape", "1", "--field", "POP", "--a", "1", "--a",
                                             "2"},
                    std::vector<std::string>{"code", "--shape", "1", "--field", "POP", "layer.shp"},
                    std::vector<std::string>{"degree", "--shape", "1", "abc"},
                    std::vector<std::string>{"stats", "a.shp", "b.shp", "--field", "POP"}));

TEST(Fuzzycrit, NegativeValuesAndOptionLikeTextsAreValues) {
    const ProcessResult run =
        code({"--shape", "2", "--field", "--a", "--a", "-5", "--b", "-1", "--c", "--0"});
    expectRefusalBox(run, ":-5:-1:-9999:1E+15");  // --0 is no number: c = -9999
}

TEST(Fuzzycrit, AFieldNameThatWouldBreakTheCodeIsAReportedFailure) {
    const ProcessResult run = code({"--shape", "1", "--field", "POP]+1+[X", "--a", "5"});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("[Error#5 - Sarvik_fuzzy]\n", 0), 0u) << run.err;
    // The report places the component beside the program, where it was loaded from.
    EXPECT_NE(run.err.find("\r\nExe:" + programFolder("fuzzycrit") + "/Sarvik_fuzzy\r\n"), std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace fz::test
