// The criterion preview as a picture file, drawn offscreen: the batch front end has no window and
// needs no display.
#pragma once

#include <string>

#include "platform/ui/preview_picture.h"

namespace fz::ui {

// Draws the picture on an image of width × height pixels and writes it to path as PNG, whole or
// not at all. A process without a Qt application gets an offscreen one for the drawing. A file
// that cannot be written raises 75.
void writePreviewPng(const PreviewPicture& picture, int width, int height, const std::string& path);

}  // namespace fz::ui
