// What opening a shapefile tells of it: its kind of shapes, its table's encoding and fields. We
// read the headers ourselves, to the same result as OGR, for the forms we know; for anything else
// (an odd header, a missing index, an encoding or a setting we cannot be sure of) the reading
// declines and the layer is opened through GDAL (gdal_road.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gis/gis_fields.h"

namespace fz::gis {

struct ShapefileLayout {
    int32_t shapeType = host::geometrytype::Null;
    // As TextCodec takes it: empty when the table's texts are taken as they are.
    std::string encoding;
    // The table's own fields, in their order, named in UTF-8.
    std::vector<FieldInfo> fields;
};

// The layout of the shapefile at shpPath (its .shp) whose table is dbfPath, or nothing when our
// reading is not sure to read it as OGR does.
std::optional<ShapefileLayout> readShapefileLayout(const std::string& shpPath, const std::string& dbfPath);

// The encoding OGR finds for a table: from the .cpg beside it (cpgBase: the path without the
// extension), else from its language driver byte; nothing when not sure. It counts only when it
// reads every field's name (readShapefileLayout).
std::optional<std::string> tableEncoding(const std::string& cpgBase, uint8_t languageDriver);

}  // namespace fz::gis
