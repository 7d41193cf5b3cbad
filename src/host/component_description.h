// How the component describes itself in a host's list of extensions.
#pragma once

#include <string>

namespace fz::host {

// The criterion dialog's caption (text 119) in the user's stored language, read from text.mdb
// beside the component; its design-time text when the texts cannot be read. Shows nothing.
std::string componentDescription();

}  // namespace fz::host
