// Runs one of the built programs as a script would, and keeps what it printed and its exit status.
#pragma once

#include <string>
#include <vector>

namespace fz::test {

struct ProgramRun {
    int exitStatus = -1;
    std::string out;
    std::string err;
};

// The build's bin folder, where the programs and the component land: FZ_BUILD_BIN, else this
// test's own folder.
std::string buildBin();

// program is a file name in buildBin(); environment entries ("LC_ALL=fr_FR.UTF-8") are added to this
// process's environment, replacing a variable of the same name.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment = {});

}  // namespace fz::test
