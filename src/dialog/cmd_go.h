// "Calculer": the dialog's choices checked, the criterion computed over every feature of the
// chosen layer and recorded in its metadata file, the attribute list refreshed, the user told.
#pragma once

#include "dialog/component_context.h"
#include "dialog/frm_back.h"

namespace fz {

enum class CriterionOutcome {
    Done,     // computed, recorded, message 162 shown
    Refused,  // 131, 132 or 133 shown; nothing computed
    Failed,   // handed to the error report; the criterion may be computed, not recorded
};

// The window ignores the outcome; the batch front end makes its exit status of it.
CriterionOutcome cmd_go_Click(ComponentContext& context, frm_back& form);

}  // namespace fz
