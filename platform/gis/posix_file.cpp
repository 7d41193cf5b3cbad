// Whole-buffer positional I/O on a descriptor.
#include "platform/gis/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/gis/host_error.h"

namespace fz::gis {

namespace {

AppError ioError(const std::string& what, const std::string& path, int err) {
    int32_t code = hosterr::IoFailed;
    if (err == ENOENT || err == ENOTDIR)
        code = hosterr::NotFound;
    if (err == EACCES || err == EPERM || err == EROFS)
        code = hosterr::ReadOnly;
    return hostError(code, "Cannot " + what + " " + path + ": " + std::strerror(err));
}

}  // namespace

PosixFile::PosixFile(const std::string& path, int flags, unsigned mode) : m_path(path) {
    m_fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    if (m_fd < 0)
        throw ioError((flags & O_ACCMODE) == O_RDONLY ? "open" : "open for writing", path, errno);
}

PosixFile::~PosixFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

uint64_t PosixFile::size() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        throw ioError("examine", m_path, errno);
    return static_cast<uint64_t>(st.st_size);
}

std::size_t PosixFile::readAt(void* data, std::size_t n, uint64_t offset) const {
    auto* p = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(m_fd, p + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ioError("read", m_path, errno);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void PosixFile::writeAt(const void* data, std::size_t n, uint64_t offset) {
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t put = ::pwrite(m_fd, p + done, n - done, static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            throw ioError("write", m_path, errno);
        done += static_cast<std::size_t>(put);
    }
}

void PosixFile::startWriteback(uint64_t offset, std::size_t n) {
    // Only a hint: a file system without it syncs all at the end.
    (void)::sync_file_range(m_fd, static_cast<off_t>(offset), static_cast<off_t>(n), SYNC_FILE_RANGE_WRITE);
}

void PosixFile::sync() {
    if (::fdatasync(m_fd) != 0)
        throw ioError("write", m_path, errno);
}

void PosixFile::close() {
    const int fd = m_fd;
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0)
        throw ioError("write", m_path, errno);
}

}  // namespace fz::gis
