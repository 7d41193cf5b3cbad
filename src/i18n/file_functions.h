// The file test of the text store and the language start-up.
#pragma once

#include <string>

namespace fz {

// True when path names an existing file or folder: its folder lists an entry of that name, or the
// path itself can be reached. With show, a missing file is told in a critical box.
bool FileExists(const std::string& path, bool show);

}  // namespace fz
