// The flow behind the dialog's metadata button: what the metadata file of the current layer
// records about the selected attribute, shown in the metadata window.
#pragma once

#include <string>

namespace fz {

// selectedAttribute is the attribute list's selected item, empty when none is selected.
void sum_table_Click(const std::string& selectedAttribute);

}  // namespace fz
