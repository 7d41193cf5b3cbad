// What each control of frm_back runs when the user acts on it: the one table of the dialog's
// events and their handlers, for the Qt window and the dialog in memory alike.
#pragma once

#include "dialog/component_context.h"
#include "dialog/frm_back.h"

namespace fz {

// Gives every control of form its handler over context. A failure that a handler lets out is
// handed to the error report under the handler's name (cmd_nf_3_Click), never to the window.
void connectHandlers(ComponentContext& context, frm_back& form);

}  // namespace fz
