// Where a preview picture shows its curve, for the tests that look at its pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <cstdlib>

#include "platform/ui/preview_painter.h"

namespace fz::test {

// The curve's colour, or a blend of it with whatever lies under an edge of the line, near at.
inline bool curveNear(const QImage& image, QPointF at) {
    const QColor curve = QColor::fromRgb(ui::kPreviewCurveRgb);
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c = image.pixelColor(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
            if (std::abs(c.red() - curve.red()) < 40 && std::abs(c.green() - curve.green()) < 40 &&
                std::abs(c.blue() - curve.blue()) < 40)
                return true;
        }
    }
    return false;
}

}  // namespace fz::test
