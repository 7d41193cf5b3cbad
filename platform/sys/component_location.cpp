#include "platform/sys/component_location.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>

#include "base/component_name.h"

namespace fz::sys {

namespace {

// The file that holds this code: the component's shared object, or the program it is linked into.
std::filesystem::path ownFile() {
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&ownFile), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) &&
        map && map->l_name && *map->l_name)
        return map->l_name;
    // The main program's own entry carries no name; the kernel knows its path.
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
}

}  // namespace

const std::string& componentFolder() {
    static const std::string folder = [] {
        std::error_code ignored;
        const std::filesystem::path file = std::filesystem::absolute(ownFile(), ignored).lexically_normal();
        return file.parent_path().string();
    }();
    return folder;
}

const std::string& componentBaseName() {
    static const std::string name = kComponentName;
    return name;
}

}  // namespace fz::sys
