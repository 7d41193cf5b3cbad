#include "tests/platform/gis/fuzz/dbf_exercise.h"

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <variant>
#include <vector>

#include "base/app_error.h"
#include "platform/gis/shapefile_feature_class.h"
#include "platform/gis/table_cursor.h"

namespace fz::test {

namespace {

using gis::ShapefileFeatureClass;

// Larger tables are read by our host but not compared: the shapes would cost more than the table.
constexpr uint32_t kMostCompared = 4096;

void require(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

void putBig32(std::string& b, std::size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k)
        b[at + static_cast<std::size_t>(k)] = static_cast<char>(v >> (24 - 8 * k) & 0xFF);
}

void putLittle32(std::string& b, std::size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k)
        b[at + static_cast<std::size_t>(k)] = static_cast<char>(v >> (8 * k) & 0xFF);
}

std::string mainHeader(uint32_t fileBytes) {
    std::string h(100, '\0');
    putBig32(h, 0, 9994);
    putBig32(h, 24, fileBytes / 2);
    putLittle32(h, 28, 1000);
    putLittle32(h, 32, 1);  // points; every record is a null shape
    return h;
}

// A .shp and .shx of `count` null shapes.
void writeShapes(const std::string& dir, uint32_t count) {
    std::string shp = mainHeader(100 + 12 * count), shx = mainHeader(100 + 8 * count);
    for (uint32_t i = 0; i < count; ++i) {
        std::string record(12, '\0'), index(8, '\0');
        putBig32(record, 0, i + 1);
        putBig32(record, 4, 2);
        putBig32(index, 0, (100 + 12 * i) / 2);
        putBig32(index, 4, 2);
        shp += record;
        shx += index;
    }
    std::ofstream(dir + "/t.shp", std::ios::binary) << shp;
    std::ofstream(dir + "/t.shx", std::ios::binary) << shx;
}

// GDAL's warnings while it reads one feature.
struct GdalWarnings {
    std::vector<std::string> messages;
};

void CPL_STDCALL noteWarning(CPLErr, CPLErrorNum, const char* message) {
    static_cast<GdalWarnings*>(CPLGetErrorHandlerUserData())->messages.emplace_back(message);
}

// A cell as GDAL reads it: missing, a number, or a text; `incomplete` when GDAL warned, while it read
// the feature, that a number it gives was read from a text that is not one.
struct GdalCell {
    std::variant<std::monostate, double, std::string> value;
    bool incomplete = false;
};
using GdalRow = std::vector<GdalCell>;

struct GdalTable {
    std::vector<OGRFieldType> types;
    std::vector<std::string> names;
    std::vector<GdalRow> rows;
};

std::optional<GdalTable> readWithGdal(const std::string& shp) {
    // Our host opens shapefiles without GDAL: nothing has registered its drivers for us.
    GDALAllRegister();
    GdalWarnings warnings;
    CPLPushErrorHandlerEx(noteWarning, &warnings);
    const char* const drivers[] = {"ESRI Shapefile", nullptr};
    GDALDatasetUniquePtr dataset(GDALDataset::Open(shp.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers));
    OGRLayer* layer = dataset && dataset->GetLayerCount() == 1 ? dataset->GetLayer(0) : nullptr;
    std::optional<GdalTable> table;
    if (layer) {
        table.emplace();
        OGRFeatureDefn* definition = layer->GetLayerDefn();
        for (int i = 0; i < definition->GetFieldCount(); ++i) {
            table->types.push_back(definition->GetFieldDefn(i)->GetType());
            table->names.push_back(definition->GetFieldDefn(i)->GetNameRef());
        }
        for (;;) {
            warnings.messages.clear();
            OGRFeatureUniquePtr feature(layer->GetNextFeature());
            if (!feature)
                break;
            GdalRow row;
            for (int i = 0; i < definition->GetFieldCount(); ++i) {
                GdalCell cell;
                if (!feature->IsFieldSetAndNotNull(i))
                    cell.value = std::monostate{};
                else if (table->types[static_cast<std::size_t>(i)] == OFTString)
                    cell.value = std::string(feature->GetFieldAsString(i));
                else
                    cell.value = feature->GetFieldAsDouble(i);
                // Per feature, not per field: the warning does not always spell the name as the field
                // definition does.
                for (const std::string& message : warnings.messages)
                    cell.incomplete =
                        cell.incomplete || message.find("parsed incompletely") != std::string::npos;
                row.push_back(std::move(cell));
            }
            table->rows.push_back(std::move(row));
        }
    }
    CPLPopErrorHandler();
    return table;
}

bool sameNumber(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// Our value of a field that GDAL reads as a number or a text.
bool agrees(const host::FieldValue& ours, const GdalCell& gdal, OGRFieldType type) {
    if (std::holds_alternative<std::monostate>(gdal.value))
        return std::holds_alternative<std::monostate>(ours);
    if (const auto* text = std::get_if<std::string>(&gdal.value))
        return std::holds_alternative<std::string>(ours) && std::get<std::string>(ours) == *text;
    const double number = std::get<double>(gdal.value);
    // GDAL gives 0 for a number cell that holds no number at all, and says so, except for its 64-bit
    // integers; we read such a cell as missing.
    if (std::holds_alternative<std::monostate>(ours))
        return number == 0 && (gdal.incomplete || type == OFTInteger64);
    return std::holds_alternative<double>(ours) && sameNumber(std::get<double>(ours), number);
}

std::string describe(const host::FieldValue& v) {
    if (const auto* d = std::get_if<double>(&v))
        return std::to_string(*d);
    if (const auto* t = std::get_if<std::string>(&v))
        return "'" + *t + "'";
    return "missing";
}

std::string describe(const GdalCell& c) {
    if (const auto* d = std::get_if<double>(&c.value))
        return std::to_string(*d) + (c.incomplete ? " (parsed incompletely)" : "");
    if (const auto* t = std::get_if<std::string>(&c.value))
        return "'" + *t + "'";
    return "missing";
}

bool comparable(OGRFieldType type) {
    return type == OFTString || type == OFTInteger || type == OFTInteger64 || type == OFTReal;
}

uint32_t headerCount(const std::string& bytes) {
    if (bytes.size() < 8)
        return 0;
    uint32_t count = 0;
    for (int k = 3; k >= 0; --k)
        count = count << 8 | static_cast<uint8_t>(bytes[4 + static_cast<std::size_t>(k)]);
    return count;
}

}  // namespace

void exerciseDbf(const std::string& dir, const std::string& dbfBytes) {
    const uint32_t count = headerCount(dbfBytes);
    const bool compared = count <= kMostCompared;
    writeShapes(dir, compared ? count : 0);
    std::ofstream(dir + "/t.dbf", std::ios::binary | std::ios::trunc) << dbfBytes;
    const std::string shp = dir + "/t.shp";

    std::shared_ptr<ShapefileFeatureClass> featureClass;
    std::vector<std::vector<host::FieldValue>> ours;
    try {
        featureClass = ShapefileFeatureClass::open(shp);
        auto cursor = featureClass->search();
        const int32_t fields = featureClass->fields()->fieldCount();
        while (cursor->next()) {
            std::vector<host::FieldValue> row;
            for (int32_t f = gis::kFirstTablePosition; f < fields; ++f)
                row.push_back(cursor->value(f));
            ours.push_back(std::move(row));
        }
    } catch (const AppError&) {
        return;  // refused: a clear error is what a table we cannot read gets
    }
    if (!compared)
        return;

    const std::optional<GdalTable> before = readWithGdal(shp);
    require(before.has_value(), "our host read a table that GDAL cannot open");
    require(before->rows.size() == ours.size(), "our host and GDAL read different numbers of rows");
    for (std::size_t r = 0; r < ours.size(); ++r) {
        require(ours[r].size() == before->types.size(), "our host and GDAL read different fields");
        for (std::size_t f = 0; f < ours[r].size(); ++f)
            if (comparable(before->types[f]) && !agrees(ours[r][f], before->rows[r][f], before->types[f])) {
                std::fprintf(stderr, "row %zu, field %s: ours %s, GDAL's %s\n", r, before->names[f].c_str(),
                             describe(ours[r][f]).c_str(), describe(before->rows[r][f]).c_str());
                require(false, "our host reads a value that GDAL reads otherwise");
            }
    }

    try {
        featureClass->addField("FZ_ADDED", host::fieldtype::Double, "FZ_ADDED");
        // The widened table is written by the update pass that follows.
        featureClass->update(true)->commit();
    } catch (const AppError&) {
        return;
    }
    const std::optional<GdalTable> after = readWithGdal(shp);
    require(after.has_value(), "GDAL cannot open the widened table");
    require(after->names.size() == before->names.size() + 1 && after->names.back() == "FZ_ADDED",
            "GDAL does not find the added attribute last");
    require(after->rows.size() == before->rows.size(), "the widened table has other rows");
    for (std::size_t r = 0; r < after->rows.size(); ++r) {
        require(std::holds_alternative<std::monostate>(after->rows[r].back().value),
                "the added attribute is not empty");
        for (std::size_t f = 0; f < before->names.size(); ++f)
            require(after->rows[r][f].value == before->rows[r][f].value ||
                        (std::holds_alternative<double>(after->rows[r][f].value) &&
                         std::holds_alternative<double>(before->rows[r][f].value) &&
                         sameNumber(std::get<double>(after->rows[r][f].value),
                                    std::get<double>(before->rows[r][f].value))),
                    "widening changed a value GDAL reads");
    }
}

}  // namespace fz::test
