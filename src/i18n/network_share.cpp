/*
 * Reads the share and its mount point from the component's ini file and puts one in place of the
 * other inside paths.
 */
#include "i18n/network_share.h"

#include "base/component_name.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"

namespace fz {

NetworkShare NetworkShare::ofInstallation(const std::string& installationFolder) {
    const std::string file = sys::joinPath(installationFolder, std::string(kComponentName) + ".ini");
    return {sys::readIniSetting(file, "network", "SharePath", ""),
            sys::readIniSetting(file, "network", "MountPoint", "")};
}

std::string NetworkShare::map(std::string path) const {
    if (NetworkSharePath.empty() || mountPoint.empty()) {
        return path;
    }
    // The search resumes behind the inserted mount point, so one that itself contains the share is
    // not replaced again without end.
    for (std::size_t at = path.find(NetworkSharePath); at != std::string::npos;
         at = path.find(NetworkSharePath, at + mountPoint.size())) {
        path.replace(at, NetworkSharePath.size(), mountPoint);
    }
    return path;
}

}  // namespace fz
