// The parts of fuzzycrit beside the program, loaded for the commands they hold.
#pragma once

#include <string>

#include "apps/fuzzycrit/command_list.h"

namespace fz::cli {

// The name of the function each part exports: int (int argc, char** argv), the whole command line.
inline constexpr const char* kPartEntry = "fuzzycrit_part_main";

// The path of a part's file in the program's folder.
std::string partPath(const char* file);

// Loads the part from the program's folder and runs the command line in it; its exit status, or 3
// when the part cannot be loaded.
int runInPart(Part part, int argc, char** argv);

}  // namespace fz::cli
