// Paths are joined with the platform's separator, "/": the metadata and temporary files, the text
// database, the error log, and paths shown to the user.
#pragma once

#include <string>
#include <string_view>

namespace fz::sys {

inline constexpr char kPathSeparator = '/';

inline std::string joinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    path += kPathSeparator;
    path += name;
    return path;
}

}  // namespace fz::sys
