#include "platform/sys/binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/app_error.h"

namespace fz::sys {

namespace {

FileOpHook& hook() {
    static FileOpHook current;
    return current;
}

void announce(FileOp op, const std::string& path) {
    if (hook())
        hook()(op, path);
}

// The platform's number for a failed open: a missing folder on the way is "Path not found".
AppError openError(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return runtimeError(errc::PathNotFound);
        case ENOSPC:
        case EDQUOT:
            return runtimeError(errc::DiskFull);
        default:
            return runtimeError(errc::PathFileAccessError);
    }
}

AppError transferError(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
            return runtimeError(errc::DiskFull);
        case EBADF:
            return runtimeError(errc::BadFileNameOrNumber);
        case EIO:
            return runtimeError(errc::DeviceIoError);
        default:
            return runtimeError(errc::PathFileAccessError);
    }
}

std::string parentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

BinaryFile BinaryFile::openReadWrite(const std::string& path) {
    announce(FileOp::Open, path);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw openError(errno);
    return BinaryFile(path, fd);
}

BinaryFile BinaryFile::create(const std::string& path) {
    announce(FileOp::Create, path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw openError(errno);
    return BinaryFile(path, fd);
}

BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_fd(std::exchange(other.m_fd, -1)) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_path = std::move(other.m_path);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

BinaryFile::~BinaryFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

int BinaryFile::checkedFd() const {
    if (m_fd < 0)
        throw runtimeError(errc::BadFileNameOrNumber);
    return m_fd;
}

int64_t BinaryFile::length() const {
    struct stat st {};
    if (::fstat(checkedFd(), &st) != 0)
        throw transferError(errno);
    return static_cast<int64_t>(st.st_size);
}

std::string BinaryFile::read(int64_t offset, int64_t size) const {
    const int fd = checkedFd();
    announce(FileOp::Read, m_path);
    if (offset < 0 || size < 0 || offset + size > length())
        throw runtimeError(errc::InputPastEndOfFile);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw transferError(errno);
        if (n == 0)
            throw runtimeError(errc::InputPastEndOfFile);
        done += static_cast<std::size_t>(n);
    }
    return bytes;
}

void BinaryFile::write(int64_t offset, std::string_view bytes) {
    const int fd = checkedFd();
    announce(FileOp::Write, m_path);
    if (offset < 0)
        throw runtimeError(errc::InvalidProcedureCall);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw transferError(errno);
        done += static_cast<std::size_t>(n);
    }
}

void BinaryFile::truncate(int64_t length) {
    const int fd = checkedFd();
    announce(FileOp::Truncate, m_path);
    if (length < 0)
        throw runtimeError(errc::InvalidProcedureCall);
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0)
        throw transferError(errno);
}

void BinaryFile::sync() {
    const int fd = checkedFd();
    announce(FileOp::Sync, m_path);
    if (::fsync(fd) != 0)
        throw transferError(errno);
}

void BinaryFile::close() {
    const int fd = checkedFd();
    announce(FileOp::Close, m_path);
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        throw transferError(errno);
}

void replaceFile(const std::string& source, const std::string& target) {
    announce(FileOp::Replace, target);
    if (::rename(source.c_str(), target.c_str()) != 0) {
        throw errno == ENOENT ? runtimeError(errc::FileNotFound) : runtimeError(errc::PathFileAccessError);
    }
    // The rename is only durable once the folder that lists it is.
    const int dir = ::open(parentOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        throw transferError(errno);
    const int synced = ::fsync(dir);
    const int err = errno;
    ::close(dir);
    if (synced != 0)
        throw transferError(err);
}

void removeFile(const std::string& path) {
    announce(FileOp::Remove, path);
    if (::unlink(path.c_str()) != 0) {
        throw errno == ENOENT ? runtimeError(errc::FileNotFound) : runtimeError(errc::PathFileAccessError);
    }
}

FileOpHook installFileOpHook(FileOpHook next) {
    return std::exchange(hook(), std::move(next));
}

}  // namespace fz::sys
