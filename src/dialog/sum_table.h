// "Méta données": what the metadata file of the current layer records about the attribute selected
// in Lst_fields, shown in the metadata window.
#pragma once

#include "dialog/component_context.h"
#include "dialog/frm_back.h"

namespace fz {

void sum_table_Click(ComponentContext& context, frm_back& form);

}  // namespace fz
