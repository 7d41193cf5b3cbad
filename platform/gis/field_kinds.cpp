#include "platform/gis/field_kinds.h"

#include "platform/host/host_types.h"

namespace fz::gis {

int16_t hostFieldType(FieldKind kind, int width) {
    switch (kind) {
        case FieldKind::Boolean:
            return host::fieldtype::SmallInteger;
        case FieldKind::Integer:
            return width > 0 && width <= 4 ? host::fieldtype::SmallInteger : host::fieldtype::Integer;
        case FieldKind::Integer64:
            return host::fieldtype::Double;
        case FieldKind::Real:
            return width > 0 && width <= 13 ? host::fieldtype::Single : host::fieldtype::Double;
        case FieldKind::Date:
            return host::fieldtype::Date;
        case FieldKind::Text:
            break;
    }
    return host::fieldtype::String;
}

}  // namespace fz::gis
