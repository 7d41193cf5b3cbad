// The component's bitmaps, numbered 101 to 111, compiled in as Qt resources.
#pragma once

#include <QPixmap>

namespace fz::ui {

// Registers the compiled-in resources; every use of them calls it first.
void ensureResources();

// The bitmap numbered id; one missing from the resources raises error 326.
QPixmap resourcePicture(int id);

}  // namespace fz::ui
