// A feature class over one shapefile: its kind, schema and encoding are read from its headers as
// OGR reads them (shapefile_layout.h), by OGR itself for those our reading declines; cursors and
// the added attribute go through the .dbf directly (table_cursor.h, dbf_append_field.h). No OGR
// handle stays open between calls, so a rewritten .dbf never meets a stale reader of ours.
// An added attribute is listed at once but written with its first update pass, which fills it while
// it rewrites the table, so that the table on disk gains it only complete. Anything else that needs
// the table on disk (a search, another attribute, a change on disk, the object's release) writes
// it blank first.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/gis/dbf_append_field.h"
#include "platform/gis/table_schema.h"
#include "platform/gis/table_search.h"
#include "platform/host/host_interfaces.h"

namespace fz::gis {

class ShapefileFeatureClass final : public com::Implements<host::FeatureClass>, public TableSearch {
  public:
    // Opens the shapefile at path (its .shp); a missing, foreign or damaged shapefile, or one without
    // its .dbf, is a host error.
    static std::shared_ptr<ShapefileFeatureClass> open(const std::string& shpPath);
    // An attribute added and not yet written is written now; a failure cannot be reported here.
    ~ShapefileFeatureClass() override;

    int32_t shapeType() override;
    // The object identifier "FID" (type 6) and the geometry "Shape" (type 7), then the table's fields.
    std::shared_ptr<host::Fields> fields() override;
    // The exact name first; else without regard to case, as dBase names are compared (findFieldIn).
    int32_t findField(const std::string& name) override;
    // Only double-precision attributes (type 3), stored as N(24,15), the width OGR gives its reals.
    // The alias is not kept: a shapefile stores none, so an attribute's alias is its name.
    void addField(const std::string& name, int16_t type, const std::string& alias) override;
    // At most 10 bytes in the table's encoding; a character it cannot hold counts one, as addField
    // refuses it for what it is.
    bool nameFits(const std::string& name) override;
    // A C(width) attribute, the table widened in one pass as for a double attribute.
    void addTextField(const std::string& name, int32_t width,
                      const std::vector<std::string>& values) override;
    // The first update after addField writes the widened table and puts it in place when it ends.
    std::unique_ptr<host::Cursor> update(bool recycling) override;
    std::unique_ptr<host::Cursor> search() override;
    // The shapefile's base name, as the path it was opened by gives it.
    std::string aliasName() override;
    // The folder of the shapefile's table, every link resolved, without a trailing separator.
    std::string workspacePath() override;
    // The table's base name at its real place.
    std::string datasetName() override;

    const std::string& shpPath() const { return m_shpPath; }
    // The .dbf that the class reads and changes.
    const std::string& tablePath() const { return m_schema.dbfPath; }

    // Where the table of the shapefile at shpPath really lies: its folder and its base name, every
    // link resolved; a host error when it is not there.
    struct TablePlace {
        std::string folder;
        std::string name;
    };
    static TablePlace tablePlace(const std::string& shpPath);

  private:
    explicit ShapefileFeatureClass(std::string shpPath);
    // Reads the schema again when the .dbf changed on disk since it was read (another object may
    // have added an attribute to the same shapefile).
    void refresh();
    void load();
    // Writes the attribute added and not yet written, blank in every row.
    void writeStagedField();
    // A new attribute's name as the table stores it; refused when the table cannot take it.
    std::string checkedNewName(const std::string& name);
    // Refused when the table cannot take one more attribute such as added.
    void checkRoomFor(const dbf::FieldDescriptor& added);
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    FileStamp tableStamp() const;

    std::string m_shpPath;
    std::string m_baseName;
    TablePlace m_table;
    TableSchema m_schema;
    int32_t m_shapeType = host::geometrytype::Null;
    FileStamp m_stamp;
    std::optional<dbf::FieldDescriptor> m_staged;  // added, listed last in m_schema, not yet written
    std::weak_ptr<dbf::WidenedTable> m_pass;       // the update pass writing it, while under way
    // The header of the table that pass writes: found on disk afterwards, the pass put it in place
    // and the schema, the added attribute included, is the table's without reading it again.
    std::string m_passHeader;
};

}  // namespace fz::gis
