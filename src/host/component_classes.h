// The component's two creatable classes, registered under the library's name, a period and the
// class's name.
#pragma once

#include "platform/com/class_factory.h"

namespace fz::host {

inline constexpr const char* kCommandProgId = "Sarvik_fuzzy.clsRequêteSouple";
inline constexpr const char* kMenuProgId = "Sarvik_fuzzy.menu_requeteur";

const com::ClassFactory& componentClasses();

}  // namespace fz::host
