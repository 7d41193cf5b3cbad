#include "platform/ui/preview_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>

namespace fz::ui {

namespace {

const QColor kBackground(255, 255, 255);
const QColor kInk(32, 32, 32);
const QColor kAxis(80, 80, 80);
const QColor kBarFill(180, 200, 220);
const QColor kBarEdge(127, 157, 185);
const QColor kMarkLine(128, 128, 128);
const QColor kCurve = QColor::fromRgb(kPreviewCurveRgb);

// Rows and columns around the plot, in text heights.
constexpr double kTitleRow = 1.6;
constexpr double kMarkRows = 2.9;  // two rows, so that the labels of close break points do not overlap
constexpr double kTickRow = 1.5;
constexpr double kFooterRow = 1.7;
constexpr double kLeftColumn = 5.5;
constexpr double kRightColumn = 4.0;
constexpr double kMargin = 0.5;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QFont fontOf(const PreviewPicture& picture, double pixels) {
    QFont font;
    if (!picture.fontFamily.empty())
        font.setFamily(text(picture.fontFamily));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    return font;
}

// A caption written upwards, centred on a vertical line through x.
void drawUpwards(QPainter& painter, double x, double centreY, const QString& caption) {
    painter.save();
    painter.translate(x, centreY);
    painter.rotate(-90);
    const QFontMetricsF metrics(painter.font());
    painter.drawText(QPointF(-metrics.horizontalAdvance(caption) / 2, metrics.ascent() / 2), caption);
    painter.restore();
}

void drawBars(QPainter& painter, const PreviewLayout& layout, const PreviewPicture& picture) {
    painter.setPen(QPen(kBarEdge, 1));
    painter.setBrush(kBarFill);
    for (size_t i = 0; i < picture.bins.size(); ++i) {
        if (picture.bins[i] == 0)
            continue;
        const double from = std::max(picture.low, picture.binLow + picture.binWidth * static_cast<double>(i));
        const double to =
            std::min(picture.high, picture.binLow + picture.binWidth * static_cast<double>(i + 1));
        const double top = layout.yAt(static_cast<double>(picture.bins[i]) / picture.countTop);
        painter.drawRect(
            QRectF(QPointF(layout.xAt(from), top), QPointF(layout.xAt(to), layout.plot().bottom())));
    }
}

void drawAxes(QPainter& painter, const PreviewLayout& layout, const PreviewPicture& picture) {
    const QRectF& plot = layout.plot();
    const double t = layout.textPixels();
    const QFontMetricsF metrics(painter.font());
    painter.setPen(QPen(kAxis, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    for (const PreviewPicture::Tick& tick : picture.countTicks) {
        const double y = layout.yAt(tick.at / picture.countTop);
        const QString label = text(tick.text);
        painter.drawLine(QPointF(plot.left() - t / 3, y), QPointF(plot.left(), y));
        painter.drawText(
            QPointF(plot.left() - t / 2 - metrics.horizontalAdvance(label), y + metrics.ascent() / 3), label);
    }
    for (const PreviewPicture::Tick& tick : picture.degreeTicks) {
        const double y = layout.yAt(tick.at);
        painter.drawLine(QPointF(plot.right(), y), QPointF(plot.right() + t / 3, y));
        painter.drawText(QPointF(plot.right() + t / 2, y + metrics.ascent() / 3), text(tick.text));
    }
    double freeFrom = -INFINITY;  // labels that would overlap the one before are left out
    for (const PreviewPicture::Tick& tick : picture.xTicks) {
        const double x = layout.xAt(tick.at);
        const QString label = text(tick.text);
        const double width = metrics.horizontalAdvance(label);
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + t / 3));
        if (x - width / 2 < freeFrom)
            continue;
        painter.drawText(QPointF(x - width / 2, plot.bottom() + t / 3 + metrics.ascent()), label);
        freeFrom = x + width / 2 + t / 2;
    }
    painter.setPen(kInk);
    drawUpwards(painter, layout.area().left() + kMargin * t + metrics.ascent() / 2, plot.center().y(),
                text(picture.countCaption));
    drawUpwards(painter, layout.area().right() - kMargin * t - metrics.ascent() / 2, plot.center().y(),
                text(picture.degreeCaption));
}

void drawMarks(QPainter& painter, const PreviewLayout& layout, const PreviewPicture& picture) {
    const QRectF& plot = layout.plot();
    const double t = layout.textPixels();
    const QFontMetricsF metrics(painter.font());
    QPen dashed(kMarkLine, 1, Qt::DashLine);
    double rowFree[2] = {-INFINITY, -INFINITY};
    for (const PreviewPicture::Mark& mark : picture.marks) {
        if (!std::isfinite(mark.x))
            continue;
        const double x = layout.xAt(mark.x);
        painter.setPen(dashed);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        const QString label = text(mark.label);
        const double width = metrics.horizontalAdvance(label);
        const double left = std::clamp(x - width / 2, layout.area().left(), layout.area().right() - width);
        // The lower row, nearer the plot, unless the label before it is in the way.
        const int row = left < rowFree[1] ? 0 : 1;
        rowFree[row] = left + width + t / 2;
        painter.setPen(kInk);
        // Clear of the count at the top of the axis.
        const double baseline = plot.top() - t * 0.75 - (1 - row) * 1.3 * t;
        painter.drawText(QPointF(left, baseline), label);
    }
}

void drawCurve(QPainter& painter, const PreviewLayout& layout, const PreviewPicture& picture) {
    QPainterPath path;
    bool started = false;
    for (const PreviewPicture::Point& p : picture.curve) {
        if (!std::isfinite(p.x))
            continue;
        const QPointF at = layout.at(std::clamp(p.x, picture.low, picture.high), p.degree);
        if (started)
            path.lineTo(at);
        else
            path.moveTo(at);
        started = true;
    }
    QPen pen(kCurve, std::max(2.0, layout.textPixels() / 6));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// Wrapped across the plot, on a white ground so that it reads over the bars.
void drawMessage(QPainter& painter, const PreviewLayout& layout, const std::string& message) {
    const double t = layout.textPixels();
    const QRectF box = layout.plot().adjusted(t, t, -t, -t);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    const QRectF used = painter.boundingRect(box, flags, text(message)).intersected(box);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(used.adjusted(-t / 2, -t / 2, t / 2, t / 2));
    painter.setPen(kInk);
    painter.drawText(box, flags, text(message));
}

// Centred under the plot, in a smaller font when the line would not fit.
void drawFooter(QPainter& painter, const PreviewLayout& layout, const PreviewPicture& picture) {
    const double t = layout.textPixels();
    const QRectF row(layout.area().left() + t * kMargin, layout.plot().bottom() + t * kTickRow,
                     layout.area().width() - t * 2 * kMargin, t * kFooterRow);
    const QString line = text(picture.footer);
    QFont font = painter.font();
    for (double pixels = t; pixels > 6; pixels -= 1) {
        font = fontOf(picture, pixels);
        if (QFontMetricsF(font).horizontalAdvance(line) <= row.width())
            break;
    }
    painter.setFont(font);
    painter.setPen(kInk);
    painter.drawText(row, Qt::AlignCenter, line);
}

}  // namespace

PreviewLayout::PreviewLayout(const QRectF& area, double low, double high)
    : m_area(area), m_text(std::clamp(area.height() / 34, 9.0, 20.0)), m_low(low), m_high(high) {
    const double t = m_text;
    m_plot = QRectF(
        QPointF(area.left() + t * kLeftColumn, area.top() + t * (kMargin + kTitleRow + kMarkRows)),
        QPointF(area.right() - t * kRightColumn, area.bottom() - t * (kTickRow + kFooterRow + kMargin)));
}

double PreviewLayout::xAt(double value) const {
    // In halves: an axis across most of the doubles is wider than the largest double.
    return m_plot.left() + (value / 2 - m_low / 2) / (m_high / 2 - m_low / 2) * m_plot.width();
}

double PreviewLayout::yAt(double fraction) const {
    return m_plot.bottom() - fraction * m_plot.height();
}

void paintPreview(QPainter& painter, const QRectF& area, const PreviewPicture& picture) {
    const PreviewLayout layout(area, picture.low, picture.high);
    const double t = layout.textPixels();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(area, kBackground);
    painter.setFont(fontOf(picture, t));

    const QRectF titleRow(area.left() + t * kLeftColumn, area.top() + t * kMargin, layout.plot().width(),
                          t * kTitleRow);
    painter.setPen(kInk);
    painter.drawText(titleRow, Qt::AlignLeft | Qt::AlignVCenter, text(picture.title));
    painter.drawText(titleRow, Qt::AlignRight | Qt::AlignVCenter, text(picture.note));

    painter.save();
    painter.setClipRect(layout.plot());
    drawBars(painter, layout, picture);
    painter.restore();
    drawAxes(painter, layout, picture);
    drawMarks(painter, layout, picture);
    painter.save();
    // The curve runs along the plot's edges at 0 and 1: room for its pen.
    painter.setClipRect(layout.plot().adjusted(-t, -t, t, t));
    drawCurve(painter, layout, picture);
    painter.restore();
    if (!picture.message.empty())
        drawMessage(painter, layout, picture.message);
    if (!picture.footer.empty())
        drawFooter(painter, layout, picture);
    painter.restore();
}

}  // namespace fz::ui
