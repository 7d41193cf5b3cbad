// The numbers of the component's bitmaps that the dialog shows.
#pragma once

#include <cstdint>

namespace fz::bitmap {

// The icon of a shape on its button: 101 (singleton) to 105 (trapezoid).
inline constexpr int16_t shapeIcon(int16_t shapeCode) {
    return static_cast<int16_t>(100 + shapeCode);
}

// The diagram of a shape in Picture1: 106 (singleton) to 110 (trapezoid).
inline constexpr int16_t shapeDiagram(int16_t shapeCode) {
    return static_cast<int16_t>(105 + shapeCode);
}

}  // namespace fz::bitmap
