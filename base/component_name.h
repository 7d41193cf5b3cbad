// The component's name: the base name of its file, the source of its own errors, the title of a
// message box given none, and the name of its log and installation settings.
#pragma once

namespace fz {

inline constexpr const char* kComponentName = "Sarvik_fuzzy";

}  // namespace fz
