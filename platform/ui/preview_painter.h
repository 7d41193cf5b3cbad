// The criterion preview drawn with Qt's painter: the one drawing behind both the preview window,
// which paints it in its paint event, and the picture that fuzzycrit preview writes.
#pragma once

#include <QPointF>
#include <QRectF>

#include "platform/ui/preview_picture.h"

class QPainter;

namespace fz::ui {

// The curve's colour, 0xRRGGBB.
inline constexpr unsigned kPreviewCurveRgb = 0xC0392B;

// Where everything goes in an area: the plot's rectangle, and the place of a value of the
// attribute at a degree from 0 (the plot's bottom) to 1 (its top). Texts are sized from the area's
// height, so a window and a picture of the same size look the same.
class PreviewLayout {
  public:
    PreviewLayout(const QRectF& area, double low, double high);

    const QRectF& area() const { return m_area; }
    const QRectF& plot() const { return m_plot; }
    double textPixels() const { return m_text; }
    double xAt(double value) const;
    double yAt(double fraction) const;  // 0 at the plot's bottom, 1 at its top
    QPointF at(double value, double degree) const { return {xAt(value), yAt(degree)}; }

  private:
    QRectF m_area;
    QRectF m_plot;
    double m_text;
    double m_low;
    double m_high;
};

void paintPreview(QPainter& painter, const QRectF& area, const PreviewPicture& picture);

}  // namespace fz::ui
