#include "i18n/installation_folder.h"

#include <utility>

#include "platform/sys/component_location.h"

namespace fz {
namespace {

std::string& overriddenFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string installationFolder() {
    return overriddenFolder().empty() ? sys::componentFolder() : overriddenFolder();
}

void overrideInstallationFolder(std::string folder) {
    overriddenFolder() = std::move(folder);
}

}  // namespace fz
