// The component as loaded in a process, by QGIS or by another program through its class factory:
// one context for every entry point, made at the first call of one and kept until the library is
// unloaded.
#pragma once

#include "dialog/component_context.h"

namespace fz {

namespace ui {
class QtUserInterface;
}

// Its boxes are Qt's, its locale the user's, its texts and error log in the component's folder.
ComponentContext& loadedComponent();
// The context's screen, for the host's main window that its boxes show over.
ui::QtUserInterface& loadedComponentScreen();

}  // namespace fz
