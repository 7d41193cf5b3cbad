// The component's eleven bitmaps: the five shape icons (101-105), the five shape diagrams (106-110)
// and the command picture (111), as 8-bit images over one small palette.
#pragma once

#include <QImage>

#include <vector>

namespace fz::bitmaps {

struct Bitmap {
    int number;
    QImage image;  // QImage::Format_Indexed8
};

std::vector<Bitmap> drawAll();

}  // namespace fz::bitmaps
