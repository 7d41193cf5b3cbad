// The kinds of attribute OGR reads a table's fields as, and the host's type of each: one rule for
// the tables we read ourselves and for those OGR opens.
#pragma once

#include <cstdint>

namespace fz::gis {

enum class FieldKind { Integer, Boolean, Integer64, Real, Date, Text };

// Integers up to 4 digits are small integers and up to 9 (or of no width) integers; OGR's 64-bit
// integers do not fit the host's 32-bit integer and are doubles. Reals up to 13 characters wide are
// single precision (the width the desktop GIS gives its own single-precision fields), wider ones,
// or of no width, double.
int16_t hostFieldType(FieldKind kind, int width);

}  // namespace fz::gis
