#include "apps/fuzzycrit/part_loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "apps/fuzzycrit/commands.h"

namespace fz::cli {

namespace {

const char* fileOf(Part part) {
    return part == Part::Layers ? "fuzzycrit-layers.so" : "fuzzycrit-windows.so";
}

// The folder of the program file itself, also when it was started through a link.
std::filesystem::path programFolder() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
}

}  // namespace

std::string partPath(const char* file) {
    return (programFolder() / file).string();
}

int runInPart(Part part, int argc, char** argv) {
    const std::string path = partPath(fileOf(part));
    // Kept loaded until the process ends: what it registered (exit handlers, Qt's and GDAL's
    // state) lives in it.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = library ? reinterpret_cast<int (*)(int, char**)>(dlsym(library, kPartEntry)) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "fuzzycrit: cannot load %s: %s\n", path.c_str(), dlerror());
        return kExitFailure;
    }
    return entry(argc, argv);
}

}  // namespace fz::cli
