// Runs a program as a script would and keeps what it printed and its exit status: the built
// programs under test, and the independent parties (GDAL's and libmdb's tools, node).
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace fz::test {

// A program still running after this long is killed and fails the test; well under the shortest
// ctest time limit (fz_test's default), so that this message, not ctest's, says what hung.
inline constexpr std::chrono::milliseconds kProcessTimeLimit{20'000};

struct ProcessResult {
    int status = -1;  // the exit status; -1 when the program did not end by itself
    std::string out;
    std::string err;
};

// argv[0] is looked up in PATH unless it holds a "/"; environment entries ("LC_ALL=fr_FR.UTF-8") are
// added to this process's environment, replacing a variable of the same name.
ProcessResult runProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment = {},
                         std::chrono::milliseconds timeLimit = kProcessTimeLimit);

// The build's bin folder, where the programs and the component land: FZ_BUILD_BIN, else this
// test's own folder.
std::string buildBin();

// program is a file name in buildBin(); it runs from the running test's own programFolder().
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {});

}  // namespace fz::test
