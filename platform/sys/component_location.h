// Where the component lives: the folder of the shared object that holds this code (text.mdb and
// the error log lie there), and the base name of the component's file.
#pragma once

#include <string>

namespace fz::sys {

// Absolute, without a closing separator; found once from the code's own address.
const std::string& componentFolder();
// The component's file name without its extension.
const std::string& componentBaseName();

}  // namespace fz::sys
