// Two tests: the folder's listing (which also finds an entry that cannot
// be reached, such as a dangling link) and the path itself (which also finds "/" or "dir/").
#include "i18n/file_functions.h"

#include <filesystem>
#include <system_error>

namespace fz {
namespace {

namespace fs = std::filesystem;

bool listedInFolder(const fs::path& path) {
    const fs::path name = path.filename();
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().filename() == name) {
            return true;
        }
    }
    return false;
}

bool reachable(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

bool FileExists(const std::string& path, ui::UserInterface* show) {
    if (!path.empty()) {
        const bool listed = listedInFolder(path);
        const bool found = reachable(path);
        if (listed || found) {
            return true;
        }
    }
    if (show) {
        show->messageBox("File does not exist.\r\n" + path, ui::Icon::Critical);
    }
    return false;
}

}  // namespace fz
