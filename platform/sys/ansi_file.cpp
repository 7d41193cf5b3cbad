/*
 * Converts text to ANSI bytes and appends them in one open, write and close, reporting failures as
 * runtime errors.
 */
#include "platform/sys/ansi_file.h"

#include <cerrno>
#include <cstdio>

#include "base/app_error.h"
#include "platform/sys/ansi.h"

namespace fz::sys {

void appendAnsiText(const std::string& path, std::string_view utf8Text) {
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file)
        throw runtimeError(errno == ENOENT || errno == ENOTDIR ? errc::PathNotFound
                                                               : errc::PathFileAccessError);
    const std::string bytes = toAnsi(utf8Text);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int failure = written ? 0 : errno;
    // Buffered bytes may reach the disk only here, so a full disk can first show at fclose; an
    // earlier write error keeps its own code.
    if (std::fclose(file) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (!written)
        throw runtimeError(failure == ENOSPC ? errc::DiskFull : errc::DeviceIoError);
}

}  // namespace fz::sys
