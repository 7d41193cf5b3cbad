// What a cursor needs to know of a shapefile's table: where its .dbf is, the fields as the host
// lists them (the object identifier and the geometry first, then the .dbf's fields in order) and
// the table's text encoding.
#pragma once

#include <string>
#include <vector>

#include "platform/gis/gis_fields.h"
#include "platform/gis/text_codec.h"

namespace fz::gis {

// Positions of the two fields every shapefile lists before its table's own.
inline constexpr int32_t kObjectIdPosition = 0;
inline constexpr int32_t kShapePosition = 1;
inline constexpr int32_t kFirstTablePosition = 2;

struct TableSchema {
    std::string dbfPath;
    std::vector<FieldInfo> fields;
    TextCodec codec;
};

}  // namespace fz::gis
