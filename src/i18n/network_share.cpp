#include "i18n/network_share.h"

#include "base/app_error.h"
#include "i18n/installation_folder.h"
#include "platform/sys/paths.h"
#include "platform/sys/settings.h"

namespace fz {
namespace {

std::string installationSetting(const std::string& key) {
    const std::string file = sys::joinPath(installationFolder(), std::string(kComponentName) + ".ini");
    return sys::readIniSetting(file, "network", key, "");
}

}  // namespace

std::string NetworkSharePath() {
    return installationSetting("SharePath");
}

std::string NetworkShareMountPoint() {
    return installationSetting("MountPoint");
}

std::string mapNetworkShare(std::string path) {
    const std::string share = NetworkSharePath();
    const std::string mountPoint = NetworkShareMountPoint();
    if (share.empty() || mountPoint.empty()) {
        return path;
    }
    for (std::size_t at = path.find(share); at != std::string::npos;
         at = path.find(share, at + mountPoint.size())) {
        path.replace(at, share.size(), mountPoint);
    }
    return path;
}

}  // namespace fz
