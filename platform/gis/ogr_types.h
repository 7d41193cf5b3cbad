// The host's type codes of OGR's fields and geometries.
#pragma once

#include <ogr_core.h>

#include <cstdint>

class OGRFieldDefn;

namespace fz::gis {

// As field_kinds.h gives it for the kind OGR reads the field as.
int16_t hostFieldType(const OGRFieldDefn& field);
int32_t hostShapeType(OGRwkbGeometryType type);

}  // namespace fz::gis
