// The folder that holds text.mdb and the installation's settings: the component's own folder,
// unless a test or a front end put another in its place.
#pragma once

#include <string>

namespace fz {

std::string installationFolder();
// Puts folder in place of the component's; an empty text gives the component's back.
void overrideInstallationFolder(std::string folder);

}  // namespace fz
