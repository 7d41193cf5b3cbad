// The combination of two criteria as the user asks for it, from the combination window or the batch
// front end: the choices checked, both attributes read, the new attribute added to the first layer
// and filled, the composite recorded in that layer's metadata file, the user told.
#pragma once

#include "dialog/component_context.h"
#include "engine/combination.h"

namespace fz {

enum class CombinationOutcome {
    Done,     // combined, recorded, message 189 shown
    Refused,  // 131, 133, 187 or 188 shown; nothing written
    Failed,   // handed to the error report
};

// request's layers are positions in the focus map of context's host application.
CombinationOutcome combineCriteria(ComponentContext& context, const CombinationRequest& request);

}  // namespace fz
