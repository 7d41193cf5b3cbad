// "Stats": the statistics and the sorted distinct values of the attribute selected in Lst_fields,
// over every feature of the layer selected in Lst_shapes, shown in the statistics window.
#pragma once

#include "dialog/component_context.h"
#include "dialog/frm_back.h"

namespace fz {

enum class StatisticsOutcome {
    NothingSelected,  // no attribute selected: no message, no window
    Shown,
    Failed,  // handed to the error report
};

// The window ignores the outcome; the batch front end makes its exit status of it.
StatisticsOutcome cmdStats_Click(ComponentContext& context, frm_back& form);

}  // namespace fz
