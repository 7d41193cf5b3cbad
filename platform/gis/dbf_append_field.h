// Adds a field at the end of every record of a .dbf in one streaming pass: the widened table is
// written beside the old one and renamed over it, so that a failure leaves the old table whole.
#pragma once

#include <string>

#include "platform/gis/dbf_header.h"

namespace fz::gis::dbf {

// The new field (name, type, length, decimals) is blank in every record.
void appendField(const std::string& dbfPath, const FieldDescriptor& added);

}  // namespace fz::gis::dbf
