// The file test of the text store and the language start-up.
#pragma once

#include <string>

#include "platform/ui/user_interface.h"

namespace fz {

// True when path names an existing file or folder: its folder lists an entry of that name, or the
// path itself can be reached. A missing file is told in a critical box on show, unless it is null.
bool FileExists(const std::string& path, ui::UserInterface* show);

}  // namespace fz
