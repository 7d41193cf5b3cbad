// Reading a shapefile's headers as OGR reads them.
#include "platform/gis/shapefile_layout.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gis/dbf_header.h"
#include "platform/gis/field_kinds.h"
#include "platform/gis/host_file_error.h"
#include "platform/gis/text_codec.h"

namespace fz::gis {

namespace {

constexpr std::size_t kMainHeaderSize = 100;
constexpr int32_t kFileCode = 9994;
constexpr int32_t kVersion = 1000;
// An index counting more records is left to GDAL, which takes it for damaged.
constexpr int64_t kMostRecords = 256000000;
// A .cpg holds a name on its first line; a bigger one is not what we know.
constexpr off_t kLargestCpg = 4096;

// A file's bytes, or nothing when it is not a regular file we can read.
class ReadFile {
  public:
    explicit ReadFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat st {};
        if (m_fd >= 0 && (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)))
            close();
        m_size = m_fd >= 0 ? st.st_size : -1;
    }
    ~ReadFile() { close(); }
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;
    bool ok() const { return m_fd >= 0; }
    off_t size() const { return m_size; }
    bool read(off_t at, void* into, std::size_t count) const {
        return ::pread(m_fd, into, count, at) == static_cast<ssize_t>(count);
    }

  private:
    void close() {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int m_fd;
    off_t m_size = -1;
};

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

int32_t bigEndian32(const unsigned char* b) {
    return static_cast<int32_t>(uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3]);
}

int32_t littleEndian32(const unsigned char* b) {
    return static_cast<int32_t>(uint32_t{b[3]} << 24 | uint32_t{b[2]} << 16 | uint32_t{b[1]} << 8 | b[0]);
}

// The host's type of a shape type code the format defines (with Z and M: the same kind); nothing
// for another code.
std::optional<int32_t> hostShapeTypeOf(int32_t code) {
    switch (code) {
        case 0:   // null shapes
        case 31:  // multipatch: OGR gives it no single geometry type
            return host::geometrytype::Null;
        case 1:
        case 11:
        case 21:
            return host::geometrytype::Point;
        case 8:
        case 18:
        case 28:
            return host::geometrytype::Multipoint;
        case 3:
        case 13:
        case 23:
            return host::geometrytype::Polyline;
        case 5:
        case 15:
        case 25:
            return host::geometrytype::Polygon;
        default:
            return std::nullopt;
    }
}

struct MainHeader {
    int32_t lengthWords = 0;  // the file's length in 16-bit words
    int32_t shapeType = 0;
};

std::optional<MainHeader> mainHeader(const ReadFile& file) {
    std::array<unsigned char, kMainHeaderSize> b{};
    if (!file.ok() || file.size() < static_cast<off_t>(kMainHeaderSize) || !file.read(0, b.data(), b.size()))
        return std::nullopt;
    if (bigEndian32(b.data()) != kFileCode || littleEndian32(b.data() + 28) != kVersion)
        return std::nullopt;
    return MainHeader{bigEndian32(b.data() + 24), littleEndian32(b.data() + 32)};
}

// The index OGR opens beside the .shp: base.shx, else base.SHX.
std::string indexPath(const std::string& base) {
    const std::string lower = base + ".shx";
    return exists(lower) || !exists(base + ".SHX") ? lower : base + ".SHX";
}

// Whether each of the index's first records entries has an offset and a length OGR takes: it
// refuses the shapefile for one beyond them.
bool entriesFit(const ReadFile& shx, int64_t records) {
    constexpr uint32_t kLongestWords = 0x3FFFFFFB;
    std::vector<unsigned char> block(std::size_t{1} << 20);
    for (int64_t done = 0; done < records;) {
        const auto count = static_cast<std::size_t>(std::min<int64_t>(records - done, block.size() / 8));
        if (!shx.read(static_cast<off_t>(kMainHeaderSize + 8 * done), block.data(), 8 * count))
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* entry = block.data() + 8 * i;
            if ((entry[0] & 0x80) != 0 || static_cast<uint32_t>(bigEndian32(entry + 4)) > kLongestWords)
                return false;
        }
        done += static_cast<int64_t>(count);
    }
    return true;
}

// The shape type of a shapefile whose .shp and index agree and whose index holds every record its
// header counts, as OGR needs to open it.
std::optional<int32_t> shapeTypeOf(const std::string& shpPath) {
    const std::string base = shpPath.substr(0, shpPath.size() - 4);
    const ReadFile shp(shpPath), shx(indexPath(base));
    const auto main = mainHeader(shp);
    const auto index = mainHeader(shx);
    if (!main || !index || main->shapeType != index->shapeType || index->lengthWords < 50 ||
        (index->lengthWords - 50) % 4 != 0)
        return std::nullopt;
    const int64_t records = (int64_t{index->lengthWords} - 50) / 4;
    if (records > kMostRecords || shx.size() < static_cast<off_t>(kMainHeaderSize + 8 * records) ||
        !entriesFit(shx, records))
        return std::nullopt;
    return hostShapeTypeOf(main->shapeType);
}

// The code page OGR names for each language driver byte it knows. Some iconv does not know: they
// count only for a table without fields (readShapefileLayout).
struct DriverCodePage {
    uint8_t driver;
    const char* encoding;
};
constexpr DriverCodePage kDriverCodePages[] = {
    {1, "CP437"},       {2, "CP850"},    {3, "CP1252"},    {4, "CP10000"},   {8, "CP865"},    {10, "CP850"},
    {11, "CP437"},      {13, "CP437"},   {14, "CP850"},    {15, "CP437"},    {16, "CP850"},   {17, "CP437"},
    {18, "CP850"},      {19, "CP932"},   {20, "CP850"},    {21, "CP437"},    {22, "CP850"},   {23, "CP865"},
    {24, "CP437"},      {25, "CP437"},   {26, "CP850"},    {27, "CP437"},    {28, "CP863"},   {29, "CP850"},
    {31, "CP852"},      {34, "CP852"},   {35, "CP852"},    {36, "CP860"},    {37, "CP850"},   {38, "CP866"},
    {55, "CP850"},      {64, "CP852"},   {77, "CP936"},    {78, "CP949"},    {79, "CP950"},   {80, "CP874"},
    {87, "ISO-8859-1"}, {88, "CP1252"},  {89, "CP1252"},   {100, "CP852"},   {101, "CP866"},  {102, "CP865"},
    {103, "CP861"},     {104, "CP895"},  {105, "CP620"},   {106, "CP737"},   {107, "CP857"},  {108, "CP863"},
    {120, "CP950"},     {121, "CP949"},  {122, "CP936"},   {123, "CP932"},   {124, "CP874"},  {134, "CP737"},
    {135, "CP852"},     {136, "CP857"},  {150, "CP10007"}, {151, "CP10029"}, {200, "CP1250"}, {201, "CP1251"},
    {202, "CP1254"},    {203, "CP1253"}, {204, "CP1257"},
};

// Empty for a byte OGR names no code page for.
std::string languageDriverEncoding(uint8_t driver) {
    for (const DriverCodePage& known : kDriverCodePages)
        if (known.driver == driver)
            return known.encoding;
    return {};
}

bool startsWithNoCase(const std::string& text, const char* start) {
    return ::strncasecmp(text.c_str(), start, std::strlen(start)) == 0;
}

// The encoding a .cpg's first line names: a Windows code page by its number, an ISO 8859 part,
// UTF-8, or any other name as it is written.
std::string cpgEncoding(const std::string& line) {
    const int number = std::atoi(line.c_str());
    std::string named;
    if ((number >= 437 && number <= 950) || (number >= 1250 && number <= 1258))
        named = "CP" + std::to_string(number);
    else if (startsWithNoCase(line, "8859"))
        named = "ISO-8859-" + line.substr(line.size() > 4 && line[4] == '-' ? 5 : 4);
    else if (startsWithNoCase(line, "UTF-8") || startsWithNoCase(line, "UTF8"))
        named = "UTF-8";
    else
        named = line;
    return named;
}

// A field's name as OGR reads it: its bytes up to the first NUL of eleven; a name of eleven
// without one loses the blanks that pad it, its first byte kept.
std::string ogrFieldName(const std::string& stored) {
    std::string name = stored;
    if (name.size() == 11)
        while (name.size() > 1 && name.back() == ' ')
            name.pop_back();
    return name;
}

// Every type but numbers and dates is read as a text, as OGR reads it.
FieldKind fieldKind(const dbf::FieldDescriptor& field) {
    switch (field.type) {
        case 'N':
        case 'F':
            if (field.decimals > 0)
                return FieldKind::Real;
            return field.length < 10    ? FieldKind::Integer
                   : field.length <= 18 ? FieldKind::Integer64
                                        : FieldKind::Real;
        case 'D':
            return FieldKind::Date;
        default:
            return FieldKind::Text;
    }
}

}  // namespace

std::optional<std::string> tableEncoding(const std::string& cpgBase, uint8_t languageDriver) {
    // A setting that OGR reads in place of the table's own.
    if (std::getenv("SHAPE_ENCODING"))
        return std::nullopt;
    std::string cpgPath = cpgBase + ".cpg";
    if (!exists(cpgPath))
        cpgPath = cpgBase + ".CPG";
    if (!exists(cpgPath))
        return languageDriverEncoding(languageDriver);
    const ReadFile cpg(cpgPath);
    if (!cpg.ok() || cpg.size() > kLargestCpg)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(cpg.size()), '\0');
    if (!cpg.read(0, text.data(), text.size()))
        return std::nullopt;
    const std::string line = text.substr(0, text.find_first_of(std::string_view("\r\n\0", 3)));
    if (line.empty())
        return std::string();
    // A language driver named in the .cpg: read by rules we do not know.
    if (startsWithNoCase(line, "LDID"))
        return std::nullopt;
    return cpgEncoding(line);
}

std::optional<ShapefileLayout> readShapefileLayout(const std::string& shpPath, const std::string& dbfPath) {
    if (shpPath.size() < 4 || shpPath.compare(shpPath.size() - 4, 4, ".shp") != 0)
        return std::nullopt;
    const auto shapeType = shapeTypeOf(shpPath);
    if (!shapeType)
        return std::nullopt;
    dbf::Header header;
    try {
        header = dbf::readHeader(
            sys::BinaryFile::openExisting(dbfPath, sys::BinaryFile::Access::ReadOnly, hostFileError));
    } catch (const AppError&) {
        return std::nullopt;
    }
    const std::string dbfBase = dbfPath.substr(0, dbfPath.size() - 4);
    auto encoding = tableEncoding(dbfBase, static_cast<uint8_t>(header.bytes[29]));
    if (!encoding)
        return std::nullopt;
    std::vector<std::string> names;
    for (const dbf::FieldDescriptor& field : header.fields)
        names.push_back(ogrFieldName(field.name));
    // An encoding that cannot read every field's name is none: the names are taken as they are.
    if (std::any_of(names.begin(), names.end(),
                    [&](const std::string& name) { return !canRecode(name, *encoding, "UTF-8"); }))
        encoding->clear();
    ShapefileLayout layout{*shapeType, *encoding, {}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = encoding->empty() ? names[i] : recodeText(names[i], *encoding, "UTF-8");
        layout.fields.push_back(
            {name, name,
             hostFieldType(fieldKind(header.fields[i]), static_cast<int>(header.fields[i].length))});
    }
    return layout;
}

}  // namespace fz::gis
