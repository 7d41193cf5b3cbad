// The project-wide text store that every form and handler asks for texts; InitLanguage replaces it
// each time the dialog opens.
#pragma once

#include <memory>

#include "i18n/resource_mdb.h"

namespace fz {

inline std::unique_ptr<clsResourceMDB> TextResources;

}  // namespace fz
