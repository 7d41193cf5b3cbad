// The component's bitmaps (numbered 101 to 111) and window layouts, compiled in as Qt resources.
#pragma once

#include <QPixmap>

#include <string>

#include "base/app_error.h"

namespace fz::ui {

// Registers the compiled-in resources; every use of them calls it first.
void ensureResources();

// The bitmap numbered id; one missing from the resources raises error 326.
QPixmap resourcePicture(int id);

// Error 326, a resource that the component does not hold.
AppError resourceNotFound(const std::string& identifier);

}  // namespace fz::ui
