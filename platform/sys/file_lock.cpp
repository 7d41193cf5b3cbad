#include "platform/sys/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>

#include "platform/sys/binary_file.h"

namespace fz::sys {

namespace {

// Often enough that a waiter starts soon after the holder ends, seldom enough to cost nothing.
constexpr std::chrono::milliseconds kRetryEvery{10};

}  // namespace

std::optional<FileLock> FileLock::tryFor(const std::string& path, std::chrono::milliseconds patience) {
    // Read-only: a lock needs no more, and another user's lock file may be read-only to us.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        throw runtimeFileError(FileOp::Open, path, errno);
    FileLock lock(fd);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            throw runtimeFileError(FileOp::Open, path, errno);
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kRetryEvery);
    }
    return lock;
}

FileLock::FileLock(FileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

// Closing the only descriptor of the opening lets the lock go.
FileLock::~FileLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}

}  // namespace fz::sys
