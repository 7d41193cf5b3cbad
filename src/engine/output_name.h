// The name of an attribute that a run adds: the 10-character rule that keeps a long wanted name
// within what a shapefile's table takes, unique among the table's attributes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/host_interfaces.h"

namespace fz {

// The longest attribute name a run forms on its own.
inline constexpr size_t kOutputNameLength = 10;

// The output name from the wanted name: unchanged up to 10 characters; otherwise its first 10,
// made unique among existingNames (exact comparison) by a counter in place of the last characters.
std::string formOutputName(const std::string& wantedName, const std::vector<std::string>& existingNames);
// The same among the names of fields.
std::string formOutputName(const std::string& wantedName, host::Fields& fields);

}  // namespace fz
