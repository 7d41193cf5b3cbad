// The shapefile feature class.
#include "platform/gis/shapefile_feature_class.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/gis/dbf_append_field.h"
#include "platform/gis/gdal_road.h"
#include "platform/gis/host_error.h"
#include "platform/gis/host_file_error.h"
#include "platform/gis/shapefile_layout.h"
#include "platform/gis/table_cursor.h"

namespace fz::gis {

namespace fs = std::filesystem;

namespace {

bool hasExtension(const fs::path& path, const char* lower) {
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == lower;
}

// The .dbf beside a .shp, in the case its writer gave it.
std::string dbfBeside(const fs::path& shp) {
    fs::path lower = shp, upper = shp;
    lower.replace_extension(".dbf");
    upper.replace_extension(".DBF");
    std::error_code e;
    return fs::exists(lower, e) || !fs::exists(upper, e) ? lower.string() : upper.string();
}

bool isRegularFile(const std::string& path) {
    std::error_code e;
    return fs::is_regular_file(path, e);
}

// A file or directory that nobody may write is read-only for us too, whoever we run as.
bool markedReadOnly(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

dbf::Header readTableHeader(const std::string& dbfPath) {
    return dbf::readHeader(
        sys::BinaryFile::openExisting(dbfPath, sys::BinaryFile::Access::ReadOnly, hostFileError));
}

}  // namespace

std::shared_ptr<ShapefileFeatureClass> ShapefileFeatureClass::open(const std::string& shpPath) {
    std::shared_ptr<ShapefileFeatureClass> featureClass(new ShapefileFeatureClass(shpPath));
    featureClass->load();
    return featureClass;
}

ShapefileFeatureClass::~ShapefileFeatureClass() {
    try {
        writeStagedField();
    } catch (const AppError&) {
    }
}

ShapefileFeatureClass::ShapefileFeatureClass(std::string shpPath) {
    const fs::path path = fs::absolute(fs::path(shpPath)).lexically_normal();
    if (!hasExtension(path, ".shp"))
        throw hostError(hosterr::NotFound, "The file " + shpPath + " is not a shapefile (.shp)");
    if (!isRegularFile(path.string()))
        throw hostError(hosterr::NotFound, "The shapefile " + shpPath + " does not exist");
    m_shpPath = path.string();
    m_baseName = path.stem().string();
    m_schema.dbfPath = dbfBeside(path);
    if (!isRegularFile(m_schema.dbfPath))
        throw hostError(hosterr::NotFound, "The shapefile " + shpPath + " has no attribute table (.dbf)");
    m_table = tablePlace(m_shpPath);
}

// The table is what a run changes, so it is the table whose place names the layer's files: a
// shapefile reached through links under another name is the same layer as the one it leads to.
ShapefileFeatureClass::TablePlace ShapefileFeatureClass::tablePlace(const std::string& shpPath) {
    const std::string dbf = dbfBeside(fs::absolute(fs::path(shpPath)).lexically_normal());
    std::error_code error;
    const fs::path real = fs::canonical(dbf, error);
    if (error)
        throw hostError(hosterr::NotFound, "The table " + dbf + " cannot be found: " + error.message());
    return {real.parent_path().string(), real.stem().string()};
}

ShapefileFeatureClass::FileStamp ShapefileFeatureClass::tableStamp() const {
    struct stat st {};
    if (::stat(m_schema.dbfPath.c_str(), &st) != 0)
        throw hostError(hosterr::NotFound, "The table " + m_schema.dbfPath + " is not there any more");
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

void ShapefileFeatureClass::load() {
    const FileStamp stamp = tableStamp();
    std::optional<ShapefileLayout> layout = readShapefileLayout(m_shpPath, m_schema.dbfPath);
    if (!layout)
        layout = gdalRoad().shapefileLayout(m_shpPath);
    m_schema.codec = TextCodec(layout->encoding);
    m_shapeType = layout->shapeType;

    std::vector<FieldInfo> fields{{"FID", "FID", host::fieldtype::ObjectId},
                                  {"Shape", "Shape", host::fieldtype::Geometry}};
    fields.insert(fields.end(), layout->fields.begin(), layout->fields.end());
    // Our cursors address the .dbf's fields by position: they must be OGR's fields, one for one.
    const dbf::Header header = readTableHeader(m_schema.dbfPath);
    if (header.fields.size() != layout->fields.size())
        throw hostError(hosterr::BadData,
                        "The table " + m_schema.dbfPath + " has fields that cannot be read");
    m_schema.fields = std::move(fields);
    m_stamp = stamp;
}

void ShapefileFeatureClass::refresh() {
    // While a pass writes the added attribute, the table on disk does not have it yet.
    if (!m_pass.expired() || tableStamp() == m_stamp)
        return;
    if (!m_passHeader.empty()) {
        const FileStamp stamp = tableStamp();
        const bool placed = readTableHeader(m_schema.dbfPath).bytes == std::exchange(m_passHeader, {});
        if (placed) {
            m_stamp = stamp;
            return;
        }
    }
    writeStagedField();
    load();
}

void ShapefileFeatureClass::writeStagedField() {
    if (!m_staged)
        return;
    // Tried once: when it cannot be written, the table goes on without it.
    const dbf::FieldDescriptor added = *std::exchange(m_staged, std::nullopt);
    try {
        dbf::appendField(m_schema.dbfPath, added);
    } catch (const AppError&) {
        m_schema.fields.pop_back();
        throw;
    }
    m_stamp = tableStamp();
}

int32_t ShapefileFeatureClass::shapeType() {
    return m_shapeType;
}

std::shared_ptr<host::Fields> ShapefileFeatureClass::fields() {
    refresh();
    return std::make_shared<GisFields>(m_schema.fields);
}

int32_t ShapefileFeatureClass::findField(const std::string& name) {
    refresh();
    return findFieldIn(m_schema.fields, name);
}

void ShapefileFeatureClass::addField(const std::string& name, int16_t type, const std::string& /*alias*/) {
    writeStagedField();
    refresh();
    const std::string where = " to the shapefile " + m_shpPath;
    if (type != host::fieldtype::Double)
        throw hostError(hosterr::FieldRefused,
                        "Cannot add an attribute of type " + std::to_string(type) + where +
                            ": only double-precision attributes (type 3) can be added");
    const dbf::FieldDescriptor added{checkedNewName(name), 'N', 0, 24, 15};
    checkRoomFor(added);
    // We know what we will write: OGR reads N(24,15) as a real of width 24, a double to the host.
    m_schema.fields.push_back({name, name, host::fieldtype::Double});
    m_staged = added;
}

std::string ShapefileFeatureClass::checkedNewName(const std::string& name) {
    const std::string where = " to the shapefile " + m_shpPath;
    if (name.empty())
        throw hostError(hosterr::FieldRefused, "Cannot add an attribute without a name" + where);
    for (unsigned char c : name)
        if (c < 0x20)
            throw hostError(hosterr::FieldRefused,
                            "The attribute name " + name + " holds a control character");
    const auto stored = m_schema.codec.fromUtf8(name);
    if (!stored)
        throw hostError(hosterr::FieldRefused, "The attribute name " + name +
                                                   " cannot be written in the table's encoding " +
                                                   m_schema.codec.encoding());
    if (stored->size() > dbf::kMaxNameBytes)
        throw hostError(hosterr::FieldRefused,
                        "The attribute name " + name + " takes " + std::to_string(stored->size()) +
                            " bytes in the table's encoding " + m_schema.codec.encoding() +
                            ", more than the " + std::to_string(dbf::kMaxNameBytes) + " a shapefile allows");
    if (nameTaken(m_schema.fields, name))
        throw hostError(hosterr::FieldExists,
                        "An attribute named " + name + " exists already in " + m_shpPath);
    return *stored;
}

void ShapefileFeatureClass::checkRoomFor(const dbf::FieldDescriptor& added) {
    const std::size_t tableFields = m_schema.fields.size() - kFirstTablePosition;
    if (tableFields >= dbf::kMaxFields)
        throw hostError(hosterr::FieldRefused, "The table " + m_schema.dbfPath + " has " +
                                                   std::to_string(tableFields) + " attributes; " +
                                                   std::to_string(dbf::kMaxFields) +
                                                   " are the most a shapefile can take");
    if (markedReadOnly(m_schema.dbfPath))
        throw hostError(hosterr::ReadOnly, "The table " + m_schema.dbfPath + " is read-only");
    if (markedReadOnly(m_table.folder))
        throw hostError(hosterr::ReadOnly, "The directory " + m_table.folder + " is read-only");
    const dbf::Header header = readTableHeader(m_schema.dbfPath);
    if (header.recordLength + std::size_t{added.length} > 65535)
        throw hostError(hosterr::FieldRefused,
                        "The records of " + m_schema.dbfPath + " cannot grow any longer");
    // Readers find a field after the widths of those before it, not at the end of the record.
    if (header.recordLength != header.fieldsEnd())
        throw hostError(hosterr::FieldRefused,
                        "The records of " + m_schema.dbfPath + " hold " +
                            std::to_string(header.recordLength - header.fieldsEnd()) +
                            " bytes after their last field: an attribute added after them would "
                            "not be found where other programs look for it");
}

void ShapefileFeatureClass::addTextField(const std::string& name, int32_t width,
                                         const std::vector<std::string>& values) {
    writeStagedField();
    refresh();
    const dbf::FieldDescriptor added{checkedNewName(name), 'C', 0,
                                     static_cast<uint32_t>(std::clamp(width, 1, 254)), 0};
    checkRoomFor(added);
    // Written as a double attribute is: the table widened in one pass and put in place whole, or
    // left as it was when the pass fails.
    m_schema.fields.push_back({name, name, host::fieldtype::String});
    m_staged = added;
    std::unique_ptr<host::Cursor> cursor = update(true);
    const int32_t at = cursor->findField(name);
    const auto changed = [&] {
        return hostError(hosterr::FieldRefused, "The layer " + m_shpPath + " gained or lost features");
    };
    std::size_t row = 0;
    for (; cursor->next(); ++row) {
        if (row == values.size())
            throw changed();
        cursor->setValue(at, values[row].empty() ? host::FieldValue() : host::FieldValue(values[row]));
    }
    if (row != values.size())
        throw changed();
    cursor->flush();
    cursor->commit();
}

bool ShapefileFeatureClass::nameFits(const std::string& name) {
    refresh();
    std::size_t bytes = 0;
    for (std::size_t at = 0; at < name.size();) {
        std::size_t end = at + 1;
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            ++end;
        const auto stored = m_schema.codec.fromUtf8(std::string_view(name).substr(at, end - at));
        bytes += stored ? stored->size() : 1;
        at = end;
    }
    return bytes <= dbf::kMaxNameBytes;
}

std::unique_ptr<host::Cursor> ShapefileFeatureClass::update(bool /*recycling*/) {
    refresh();
    if (markedReadOnly(m_schema.dbfPath))
        throw hostError(hosterr::ReadOnly, "The table " + m_schema.dbfPath + " is read-only");
    if (!m_staged)
        return std::make_unique<TableCursor>(m_schema, TableCursor::Mode::Update);
    // Tried once, as writeStagedField tries it: a pass that cannot start leaves the table without it.
    const dbf::FieldDescriptor added = *std::exchange(m_staged, std::nullopt);
    std::shared_ptr<dbf::WidenedTable> widened;
    std::unique_ptr<TableCursor> cursor;
    try {
        widened = std::make_shared<dbf::WidenedTable>(m_schema.dbfPath, added);
        cursor = std::make_unique<TableCursor>(m_schema, widened);
    } catch (const AppError&) {
        m_schema.fields.pop_back();
        throw;
    }
    m_pass = widened;
    m_passHeader = widened->header().bytes;
    // Once the pass has ended, the table on disk says whether it put the attribute in place.
    m_stamp = {};
    return cursor;
}

std::unique_ptr<host::Cursor> ShapefileFeatureClass::search() {
    writeStagedField();
    refresh();
    return std::make_unique<TableCursor>(m_schema, TableCursor::Mode::Read);
}

std::string ShapefileFeatureClass::aliasName() {
    return m_baseName;
}

std::string ShapefileFeatureClass::workspacePath() {
    return m_table.folder;
}

std::string ShapefileFeatureClass::datasetName() {
    return m_table.name;
}

}  // namespace fz::gis
