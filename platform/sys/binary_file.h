// Byte-addressed files: read and write at an offset, flush to the disk, and replace one file by
// another in a single step. Failures are AppErrors with the platform's run-time numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fz::sys {

class BinaryFile {
  public:
    // Opens path for reading and writing; a missing file is created empty.
    static BinaryFile openReadWrite(const std::string& path);
    // Creates path empty for writing, truncating a file already there.
    static BinaryFile create(const std::string& path);

    BinaryFile(BinaryFile&& other) noexcept;
    BinaryFile& operator=(BinaryFile&& other) noexcept;
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;
    // Closes quietly; call close() to hear about a failure.
    ~BinaryFile();

    const std::string& path() const { return m_path; }
    bool isOpen() const { return m_fd >= 0; }
    int64_t length() const;
    // Exactly size bytes from offset; a read that would pass the end reads nothing and fails.
    std::string read(int64_t offset, int64_t size) const;
    // Writes bytes at offset; writing past the end fills the gap with zeros.
    void write(int64_t offset, std::string_view bytes);
    // Cuts the file to length bytes.
    void truncate(int64_t length);
    // Makes every write so far durable.
    void sync();
    // Closes the file; it is closed even when the platform reports a failure.
    void close();

  private:
    BinaryFile(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    int checkedFd() const;

    std::string m_path;
    int m_fd = -1;
};

// Replaces target by source at once (rename within a directory): a reader sees the old target or
// the new one, never a mix. The directory entry is flushed as well.
void replaceFile(const std::string& source, const std::string& target);
// Deletes path.
void removeFile(const std::string& path);

// The operations a test can make fail.
enum class FileOp { Open, Create, Read, Write, Truncate, Sync, Close, Replace, Remove };
// Called before every operation with the path it touches; whatever it throws is that operation's
// failure, and the operation is not carried out.
using FileOpHook = std::function<void(FileOp op, const std::string& path)>;
// Installs hook (empty for none) and returns the previous one.
FileOpHook installFileOpHook(FileOpHook hook);

}  // namespace fz::sys
