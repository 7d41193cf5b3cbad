// The streaming rewrite of a .dbf with one more field.
#include "platform/gis/dbf_append_field.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/gis/host_error.h"

namespace fz::gis::dbf {

namespace {

constexpr std::size_t kBlockBytes = 1 << 20;

// Removes the half-written file unless it was renamed into place.
class TemporaryFile {
  public:
    explicit TemporaryFile(const std::string& beside) {
        const std::filesystem::path target(beside);
        m_path = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
        const int fd = mkostemp(m_path.data(), O_CLOEXEC);
        if (fd < 0)
            throw hostError(
                errno == EACCES || errno == EPERM || errno == EROFS ? hosterr::ReadOnly : hosterr::IoFailed,
                "Cannot write in the directory " + target.parent_path().string() + ": " +
                    std::strerror(errno));
        m_file = std::make_unique<PosixFile>(fd, m_path);
    }
    ~TemporaryFile() {
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    PosixFile& file() { return *m_file; }
    void renameTo(const std::string& target) {
        m_file->sync();
        m_file->close();
        if (::rename(m_path.c_str(), target.c_str()) != 0)
            throw hostError(hosterr::IoFailed, "Cannot replace " + target + ": " + std::strerror(errno));
        m_path.clear();
    }

  private:
    std::string m_path;
    std::unique_ptr<PosixFile> m_file;
};

// The rename is durable only once the directory is written too.
void syncDirectory(const std::string& path) {
    const int fd =
        ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void appendField(const std::string& dbfPath, const FieldDescriptor& added) {
    // Written beside the file itself, also when dbfPath is a link to it.
    std::error_code error;
    const std::string target = std::filesystem::canonical(dbfPath, error).string();
    if (error)
        throw hostError(hosterr::NotFound, "Cannot open " + dbfPath + ": " + error.message());
    PosixFile source(target, O_RDONLY);
    const Header header = readHeader(source);
    struct stat st {};
    if (::fstat(source.fd(), &st) != 0)
        throw hostError(hosterr::IoFailed, "Cannot examine " + target + ": " + std::strerror(errno));

    TemporaryFile widened(target);
    PosixFile& out = widened.file();
    ::fchmod(out.fd(), st.st_mode & 07777);
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
        (void)!::fchown(out.fd(), st.st_uid, st.st_gid);  // kept when we may; else the file becomes ours

    const std::string newHeader = headerWithField(header, added);
    out.writeAt(newHeader.data(), newHeader.size(), 0);
    uint64_t outAt = newHeader.size();

    const std::size_t oldLength = header.recordLength;
    const std::size_t newLength = oldLength + added.length;
    const std::size_t perBlock = std::max<std::size_t>(1, kBlockBytes / oldLength);
    std::vector<char> in(perBlock * oldLength);
    std::vector<char> wide(perBlock * newLength, ' ');
    // Whole records after the counted ones are widened and kept too: the count may be what is wrong,
    // and their bytes are not ours to drop. What follows the last whole record is kept as it is.
    const uint64_t fileSize = source.size();
    const uint64_t records = std::max<uint64_t>(header.recordCount, (fileSize - header.headerLength) / oldLength);
    for (uint64_t first = 0; first < records;) {
        const std::size_t count = static_cast<std::size_t>(std::min<uint64_t>(perBlock, records - first));
        const uint64_t inAt = header.headerLength + uint64_t{first} * oldLength;
        if (source.readAt(in.data(), count * oldLength, inAt) < count * oldLength)
            throw hostError(hosterr::BadData, "The table " + target + " ends before its last record");
        // The blanks of the new cell were put in once and are never overwritten.
        for (std::size_t r = 0; r < count; ++r)
            std::memcpy(wide.data() + r * newLength, in.data() + r * oldLength, oldLength);
        out.writeAt(wide.data(), count * newLength, outAt);
        out.startWriteback(outAt, count * newLength);
        outAt += count * newLength;
        first += count;
    }
    std::string tail(static_cast<std::size_t>(fileSize - (header.headerLength + records * oldLength)), '\0');
    if (tail.empty())
        tail = kFileEnd;
    else if (source.readAt(tail.data(), tail.size(), header.headerLength + records * oldLength) < tail.size())
        throw hostError(hosterr::BadData, "The table " + target + " changed while it was widened");
    out.writeAt(tail.data(), tail.size(), outAt);
    widened.renameTo(target);
    syncDirectory(target);
}

}  // namespace fz::gis::dbf
