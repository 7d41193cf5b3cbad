// The program runner's time limit: a program that outlives it is killed and fails the test.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/run_process.h"

namespace fz::test {
namespace {

using namespace std::chrono_literals;

// A command, its time limit and the outcome expected; status is -1 for the run that gets killed.
struct TimedRun {
    const char* name;
    std::vector<std::string> argv;
    std::chrono::milliseconds limit;
    int status;
    const char* failure;  // the failure the runner reports, or nullptr

    friend void PrintTo(const TimedRun& run, std::ostream* os) { *os << run.name; }
};

class TimeLimit : public testing::TestWithParam<TimedRun> {};

TEST_P(TimeLimit, KillsOnlyWhatOutlivesIt) {
    const TimedRun& run = GetParam();
    testing::TestPartResultArray failures;
    ProcessResult result;
    {
        // Catches the failure runProcess adds for a killed program, which would otherwise fail
        // this test. The block ends before the checks, so that their own failures are reported as
        // usual.
        testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        result = runProcess(run.argv, {}, run.limit);
    }
    EXPECT_EQ(result.status, run.status);
    // Holds for the killed run too: what a program printed before the kill is kept.
    EXPECT_EQ(result.out, "started\n");
    if (run.failure) {
        // Stops here on a wrong count, since the next line reads the first entry.
        ASSERT_EQ(failures.size(), 1);
        EXPECT_THAT(failures.GetTestPartResult(0).message(), testing::HasSubstr(run.failure));
    } else {
        EXPECT_EQ(failures.size(), 0);
    }
}

// In the second row, exec puts sleep in the shell's place, so the kill after 200 ms hits the
// sleeping process itself and leaves no orphan.
INSTANTIATE_TEST_SUITE_P(
    Runs, TimeLimit,
    testing::Values(
        TimedRun{"EndsInTime", {"sh", "-c", "echo started; exit 7"}, kProcessTimeLimit, 7, nullptr},
        TimedRun{"Hangs",
                 {"sh", "-c", "echo started; exec sleep 60"},
                 200ms,
                 -1,
                 "sh was still running after 200 ms and was killed"}),
    [](const testing::TestParamInfo<TimedRun>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace fz::test
