// Mainprog: the criterion dialog shown modally, one at a time.
#pragma once

#include "dialog/component_context.h"

namespace fz {

// Makes a new criterion dialog, connects its handlers, loads it and shows it modally, returning
// once the user has closed it; the dialog is then dropped, while the project-wide variables of
// context keep their values for the next opening. While a dialog is shown a further call does
// nothing and returns at once. A failure to make or show the dialog is raised to the caller.
void Mainprog(ComponentContext& context);

}  // namespace fz
