// Database tables read through OGR.
#include "platform/gis/database_feature_class.h"

#include <ogrsf_frmts.h>

#include <filesystem>

#include "platform/gis/gdal_session.h"
#include "platform/gis/host_error.h"
#include "platform/gis/ogr_types.h"
#include "platform/postgres/pg_connection.h"
#include "platform/sys/sql_identifier.h"

namespace fz::gis {

namespace fs = std::filesystem;

namespace {

// Reads a GeoPackage or PostGIS table through OGR and presents it as a feature class that refuses
// changes. open() works out the location and table from the source text, and reload() opens the
// layer to learn its shape type and fields, then lets it go. search() opens the source again and
// hands the dataset to a cursor, so a pass does not depend on the object that started it. Both
// sides rely on one field order: position 0 is the identifier, 1 the shape, and the layer's own
// columns follow from 2.
struct OpenedLayer {
    GDALDatasetUniquePtr dataset;
    OGRLayer* layer = nullptr;
    bool resultSet = false;  // the layer is a query's, released by the dataset
};

// A read-only pass over an OGR layer: FID, Shape, then the layer's fields.
class OgrCursor final : public host::Cursor {
  public:
    OgrCursor(OpenedLayer opened, std::vector<FieldInfo> fields)
        : m_opened(std::move(opened)), m_fields(std::move(fields)) {
        // The geometry reads as missing: OGR need not read it at all.
        const char* const ignored[] = {"OGR_GEOMETRY", "OGR_STYLE", nullptr};
        m_opened.layer->SetIgnoredFields(const_cast<const char**>(ignored));
        m_opened.layer->ResetReading();
        // A query's layer may list the columns otherwise: each is found by its name.
        OGRFeatureDefn* definition = m_opened.layer->GetLayerDefn();
        // Positions 0 and 1 have no OGR column, so m_index[0] belongs to field 2. A name the layer
        // lacks gives -1, which value() reads as missing.
        for (std::size_t i = 2; i < m_fields.size(); ++i)
            m_index.push_back(definition->GetFieldIndex(m_fields[i].name.c_str()));
    }
    // The body runs before the members go, so the query's layer is released while its dataset is
    // still open.
    ~OgrCursor() override {
        if (m_opened.resultSet)
            m_opened.dataset->ReleaseResultSet(m_opened.layer);
    }

    int32_t findField(const std::string& name) override { return findFieldIn(m_fields, name); }

    bool next() override {
        // The cursor owns the feature OGR returns, and the reset frees the one before. At the end
        // it is null, so value() then refuses.
        m_feature.reset(m_opened.layer->GetNextFeature());
        return m_feature != nullptr;
    }

    host::FieldValue value(int32_t field) override {
        // Also catches a call before the first next() or after the last row, with the same error
        // as a bad position.
        if (!m_feature || field < 0 || field >= static_cast<int32_t>(m_fields.size()))
            throw hostError(hosterr::OutOfRange,
                            "There is no attribute at position " + std::to_string(field));
        if (field == 0)
            return static_cast<double>(m_feature->GetFID());
        if (field == 1)
            return std::monostate{};
        const int index = m_index[static_cast<std::size_t>(field - 2)];
        // Tested before the reads, because OGR returns 0 or an empty string for a null field,
        // which would look like real data.
        if (index < 0 || !m_feature->IsFieldSetAndNotNull(index))
            return std::monostate{};
        // Type codes below String are read as numbers; the rest come back as OGR's text.
        if (m_fields[static_cast<std::size_t>(field)].type < host::fieldtype::String)
            return m_feature->GetFieldAsDouble(index);
        return std::string(m_feature->GetFieldAsString(index));
    }

    void setValue(int32_t, const host::FieldValue&) override { refuse(); }
    void flush() override {}
    void commit() override {}

  private:
    [[noreturn]] static void refuse() {
        throw hostError(hosterr::NotSupported,
                        "A database table is written by its own database, not by a cursor");
    }

    OpenedLayer m_opened;
    std::vector<FieldInfo> m_fields;
    std::vector<int> m_index;  // OGR's index of each field from the third on
    OGRFeatureUniquePtr m_feature;
};

OpenedLayer openLayer(const std::string& source, const std::string& layerName, bool postgres,
                      const std::string& shown) {
    QuietGdal quiet;
    const char* const gpkg[] = {"GPKG", nullptr};
    const char* const pg[] = {"PostgreSQL", nullptr};
    OpenedLayer opened;
    opened.dataset.reset(
        GDALDataset::Open(source.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, postgres ? pg : gpkg));
    if (!opened.dataset)
        throw hostError(hosterr::NotFound,
                        "Cannot open " + shown + ": " + quiet.lastMessage("it is not a readable database"));
    if (layerName.empty()) {
        // An empty name is accepted for exactly one layer. With layers roads and lots the error
        // ends in "(roads, lots)"; with none the list is left out.
        if (opened.dataset->GetLayerCount() != 1) {
            std::string names;
            for (int i = 0; i < opened.dataset->GetLayerCount(); ++i)
                names += std::string(names.empty() ? "" : ", ") + opened.dataset->GetLayer(i)->GetName();
            throw hostError(hosterr::NotFound, shown + " holds " +
                                                   std::to_string(opened.dataset->GetLayerCount()) +
                                                   " layers; name one with --layer" +
                                                   (names.empty() ? std::string() : " (" + names + ")"));
        }
        opened.layer = opened.dataset->GetLayer(0);
    } else {
        opened.layer = opened.dataset->GetLayerByName(layerName.c_str());
    }
    if (!opened.layer)
        throw hostError(hosterr::NotFound, "There is no layer \"" + layerName + "\" in " + shown);
    // The layer pointer belongs to the dataset, so the two travel together and the layer is gone
    // once the dataset closes.
    return opened;
}

}  // namespace

std::shared_ptr<DatabaseFeatureClass> DatabaseFeatureClass::open(const std::string& source,
                                                                 const std::string& layer) {
    std::shared_ptr<DatabaseFeatureClass> opened(new DatabaseFeatureClass);
    if (source.rfind(kPgPrefix, 0) == 0) {
        opened->m_kind = Kind::PostGis;
        opened->m_location = source.substr(kPgPrefix.size());
        if (layer.empty())
            throw hostError(hosterr::NotFound,
                            "A PostGIS source needs its table named: --layer [SCHEMA.]TABLE");
        // The first period splits the name: "survey.lots" gives schema survey and table lots,
        // while "a.b.c" gives schema a and table "b.c".
        const std::size_t dot = layer.find('.');
        opened->m_schema = dot == std::string::npos ? "public" : layer.substr(0, dot);
        opened->m_table = dot == std::string::npos ? layer : layer.substr(dot + 1);
        opened->m_workspace = "PG:" + pg::Connection::describe(opened->m_location);
    } else {
        opened->m_kind = Kind::GeoPackage;
        std::error_code error;
        if (!fs::is_regular_file(source, error))
            throw hostError(hosterr::NotFound, "The GeoPackage " + source + " does not exist");
        // An absolute path keeps later opens on the same file if the working directory changes.
        opened->m_location = fs::absolute(source).lexically_normal().string();
        opened->m_table = layer;
        opened->m_workspace = opened->m_location;
    }
    opened->reload();
    return opened;
}

std::string DatabaseFeatureClass::ogrSource() const {
    return m_kind == Kind::PostGis ? std::string(kPgPrefix) + m_location : m_location;
}

// Table lots in schema survey becomes "survey.lots"; in public it stays "lots".
std::string DatabaseFeatureClass::ogrLayerName() const {
    if (m_kind == Kind::GeoPackage || m_schema == "public")
        return m_table;
    return m_schema + "." + m_table;
}

void DatabaseFeatureClass::reload() {
    OpenedLayer opened =
        openLayer(ogrSource(), m_kind == Kind::GeoPackage && m_table.empty() ? "" : ogrLayerName(),
                  m_kind == Kind::PostGis, m_workspace);
    // Reached for a GeoPackage opened without a layer name. From here the name is fixed, so later
    // reloads and passes ask for this table even if the file gains others.
    if (m_table.empty())
        m_table = opened.layer->GetName();
    m_shapeType = hostShapeType(opened.layer->GetGeomType());
    std::vector<FieldInfo> fields{{"FID", "FID", host::fieldtype::ObjectId},
                                  {"Shape", "Shape", host::fieldtype::Geometry}};
    OGRFeatureDefn* definition = opened.layer->GetLayerDefn();
    for (int i = 0; i < definition->GetFieldCount(); ++i) {
        const OGRFieldDefn* field = definition->GetFieldDefn(i);
        const std::string alias = field->GetAlternativeNameRef();
        fields.push_back(
            {field->GetNameRef(), alias.empty() ? field->GetNameRef() : alias, hostFieldType(*field)});
    }
    // Replaced last, so a failure while the list is built leaves the former one in place.
    m_fields = std::move(fields);
}

std::shared_ptr<host::Fields> DatabaseFeatureClass::fields() {
    return std::make_shared<GisFields>(m_fields);
}

int32_t DatabaseFeatureClass::findField(const std::string& name) {
    // A database tells names apart by case when they were quoted: the exact name first.
    return findFieldIn(m_fields, name);
}

void DatabaseFeatureClass::addField(const std::string& name, int16_t, const std::string&) {
    throw hostError(hosterr::NotSupported, "The attribute " + name + " is added to " + m_table +
                                               " by its own database, not by the host");
}

// The length is in bytes: 40 letters of two bytes each make 80, over PostgreSQL's 63.
bool DatabaseFeatureClass::nameFits(const std::string& name) {
    return m_kind == Kind::GeoPackage || name.size() <= pg::kMaxNameBytes;
}

std::unique_ptr<host::Cursor> DatabaseFeatureClass::update(bool) {
    throw hostError(hosterr::NotSupported,
                    "The table " + m_table + " is written by its own database, not by an update cursor");
}

std::unique_ptr<host::Cursor> DatabaseFeatureClass::search() {
    OpenedLayer opened = openLayer(ogrSource(), ogrLayerName(), m_kind == Kind::PostGis, m_workspace);
    // PostgreSQL hands rows out in no set order: a pass goes in the order of the identifiers, as
    // a GeoPackage's does and as the database road numbers the rows it fills with values.
    if (m_kind == Kind::PostGis && *opened.layer->GetFIDColumn()) {
        // Reached when the table has an identifier column; without one OGR gives an empty name and
        // the layer is read as it stands.
        QuietGdal quiet;
        // For table Lots in public with identifier id: SELECT * FROM "public"."Lots" ORDER BY
        // "id". Unquoted, PostgreSQL would fold Lots to lowercase and look for another table.
        const std::string sql = "SELECT * FROM " + sys::quotedIdentifier(m_schema) + "." +
                                sys::quotedIdentifier(m_table) + " ORDER BY " +
                                sys::quotedIdentifier(opened.layer->GetFIDColumn());
        OGRLayer* ordered = opened.dataset->ExecuteSQL(sql.c_str(), nullptr, nullptr);
        if (!ordered)
            throw hostError(hosterr::IoFailed, "Cannot read " + m_table + " in " + m_workspace + ": " +
                                                   quiet.lastMessage("the query failed"));
        // The flag makes the cursor release this layer; the table's own layer needs no release, as
        // the dataset owns it.
        opened.layer = ordered;
        opened.resultSet = true;
    }
    // The cursor gets its own copy of the field list, so a reload() during the pass does not shift
    // its positions.
    return std::make_unique<OgrCursor>(std::move(opened), m_fields);
}

}  // namespace fz::gis
