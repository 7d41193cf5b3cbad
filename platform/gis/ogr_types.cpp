#include "platform/gis/ogr_types.h"

#include <ogr_feature.h>

#include "platform/gis/field_kinds.h"
#include "platform/host/host_types.h"

namespace fz::gis {

int16_t hostFieldType(const OGRFieldDefn& field) {
    const auto kind = [&] {
        switch (field.GetType()) {
            case OFTInteger:
                return field.GetSubType() == OFSTBoolean ? FieldKind::Boolean : FieldKind::Integer;
            case OFTInteger64:
                return FieldKind::Integer64;
            case OFTReal:
                return FieldKind::Real;
            case OFTDate:
            case OFTDateTime:
            case OFTTime:
                return FieldKind::Date;
            default:
                return FieldKind::Text;
        }
    };
    return hostFieldType(kind(), field.GetWidth());
}

int32_t hostShapeType(OGRwkbGeometryType type) {
    switch (wkbFlatten(type)) {
        case wkbPoint:
            return host::geometrytype::Point;
        case wkbMultiPoint:
            return host::geometrytype::Multipoint;
        case wkbLineString:
        case wkbMultiLineString:
            return host::geometrytype::Polyline;
        case wkbPolygon:
        case wkbMultiPolygon:
            return host::geometrytype::Polygon;
        default:
            return host::geometrytype::Null;
    }
}

}  // namespace fz::gis
