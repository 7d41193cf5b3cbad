// A feature class over a table of a GeoPackage or of a PostGIS database: OGR reads its kind,
// schema and rows; the database road, not the class, adds and fills attributes (addField and
// update are refused). The schema is read when the class opens and again on reload().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gis/gis_fields.h"
#include "platform/gis/source_kind.h"
#include "platform/gis/table_search.h"
#include "platform/host/database_source.h"
#include "platform/host/host_interfaces.h"

namespace fz::gis {

class DatabaseFeatureClass final : public com::Implements<host::FeatureClass, host::DatabaseSource>,
                                   public TableSearch {
  public:
    // A table of the GeoPackage at path (an empty table name: the file's only vector layer), or of
    // the PostGIS database of "PG:conninfo" as [SCHEMA.]TABLE (schema public when none is named; a
    // table whose name holds a period is named with its schema). A source that cannot be opened
    // or holds no such table is a host error naming it and, for a GeoPackage of several layers
    // named none, its layers.
    static std::shared_ptr<DatabaseFeatureClass> open(const std::string& source, const std::string& layer);

    int32_t shapeType() override { return m_shapeType; }
    // The object identifier "FID" (type 6) and the geometry "Shape" (type 7), then the table's columns.
    std::shared_ptr<host::Fields> fields() override;
    int32_t findField(const std::string& name) override;
    void addField(const std::string& name, int16_t type, const std::string& alias) override;
    // A GeoPackage takes any name; PostgreSQL at most 63 bytes.
    bool nameFits(const std::string& name) override;
    std::unique_ptr<host::Cursor> update(bool recycling) override;
    // A read-only pass over every row in the order of their identifiers.
    std::unique_ptr<host::Cursor> search() override;
    // The table's name.
    std::string aliasName() override { return m_table; }
    // The GeoPackage's path, or the database's connection without its password.
    std::string workspacePath() override { return m_workspace; }

    Kind kind() override { return m_kind; }
    std::string location() override { return m_location; }
    std::string schema() override { return m_schema; }
    std::string table() override { return m_table; }
    void reload() override;

  private:
    DatabaseFeatureClass() = default;
    // What OGR opens: the file, or "PG:" and the connection string.
    std::string ogrSource() const;
    // The layer's name as OGR knows it.
    std::string ogrLayerName() const;

    Kind m_kind = Kind::GeoPackage;
    std::string m_location;
    std::string m_schema;
    std::string m_table;
    std::string m_workspace;
    int32_t m_shapeType = host::geometrytype::Null;
    std::vector<FieldInfo> m_fields;
};

}  // namespace fz::gis
