// Runs a program of the machine, as the tests' independent parties are programs.
#pragma once

#include <string>
#include <vector>

namespace fz::test {

struct ProcessResult {
    int status = -1;  // the exit status; -1 when the program did not end by itself
    std::string out;
    std::string err;
};

// Runs argv[0] (looked up in PATH) with the arguments, and waits for it.
ProcessResult runProcess(const std::vector<std::string>& argv);

}  // namespace fz::test
