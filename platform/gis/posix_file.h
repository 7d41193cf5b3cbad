// A file descriptor owned for a scope, with whole-buffer reads and writes at an offset whose
// failures become host errors naming the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace fz::gis {

class PosixFile {
  public:
    // Opens path with open(2) flags; a failure is a host error (not found, read-only or I/O).
    PosixFile(const std::string& path, int flags, unsigned mode = 0);
    // Takes an already open descriptor.
    PosixFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    ~PosixFile();
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }
    uint64_t size() const;
    // Reads up to n bytes at offset; fewer only at the end of the file.
    std::size_t readAt(void* data, std::size_t n, uint64_t offset) const;
    void writeAt(const void* data, std::size_t n, uint64_t offset);
    // Starts writing a range to the disk without waiting, so that a later sync has less to wait for.
    void startWriteback(uint64_t offset, std::size_t n);
    void sync();
    // Closes now, reporting a failure (a deferred write error) instead of hiding it.
    void close();

  private:
    int m_fd = -1;
    std::string m_path;
};

}  // namespace fz::gis
