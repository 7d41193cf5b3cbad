#include "tools/bitmaps/pictures.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <stdexcept>

#include "tools/bitmaps/letters.h"

namespace fz::bitmaps {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(192, 192, 192);
const QColor kBlue(0, 0, 255);

// Every picture is drawn without antialiasing, so these four colours are all its pixels hold.
const QVector<QRgb> kPalette{kBlack.rgb(), kWhite.rgb(), kGrey.rgb(), kBlue.rgb()};

// Where one kind of picture puts its axes, the rows of degree 0 and 1, and its letters.
struct Layout {
    QSize size;
    QColor ground;
    QPoint origin;  // where the axes cross
    int xAxisFrom;  // the X axis runs from here to the tip of its arrow
    int xTip;
    int yAxisFrom;  // the Y axis runs from here (below the X axis) up to the tip of its arrow
    int yTip;
    int arrowLength;
    int arrowHalfWidth;
    int low;  // row of degree 0, a little above the X axis so that the shape stays visible
    int high;
    int shapeWidth;
    int letterScale;
    int letterGap;    // between a letter and the line it names
    bool labelsAxes;  // writes X and Y at the arrows
    bool fillsShape;  // the outline closed along the row of degree 0 and filled
};

const Layout kIcon{.size = {60, 60},
                   .ground = kGrey,
                   .origin = {6, 48},
                   .xAxisFrom = 3,
                   .xTip = 57,
                   .yAxisFrom = 51,
                   .yTip = 2,
                   .arrowLength = 5,
                   .arrowHalfWidth = 3,
                   .low = 45,
                   .high = 16,
                   .shapeWidth = 2,
                   .letterScale = 1,
                   .letterGap = 2,
                   .labelsAxes = false,
                   .fillsShape = false};

const Layout kDiagram{.size = {280, 187},
                      .ground = kWhite,
                      .origin = {24, 156},
                      .xAxisFrom = 16,
                      .xTip = 268,
                      .yAxisFrom = 164,
                      .yTip = 8,
                      .arrowLength = 8,
                      .arrowHalfWidth = 4,
                      .low = 151,
                      .high = 44,
                      .shapeWidth = 2,
                      .letterScale = 2,
                      .letterGap = 5,
                      .labelsAxes = true,
                      .fillsShape = false};

const Layout kCommand{.size = {30, 30},
                      .ground = kGrey,
                      .origin = {3, 26},
                      .xAxisFrom = 1,
                      .xTip = 28,
                      .yAxisFrom = 28,
                      .yTip = 1,
                      .arrowLength = 3,
                      .arrowHalfWidth = 2,
                      .low = 24,
                      .high = 9,
                      .shapeWidth = 1,
                      .letterScale = 1,
                      .letterGap = 0,
                      .labelsAxes = false,
                      .fillsShape = true};

enum class Level { Low, High };

struct Vertex {
    int x;
    Level level;
};

enum class Place { AboveHigh, UnderAxis };

struct Letter {
    char glyph;
    int x;
    Place place;
};

struct Picture {
    int number;
    const Layout& layout;
    std::vector<Vertex> outline;
    std::vector<Letter> letters;
};

constexpr Level L = Level::Low;
constexpr Level H = Level::High;
constexpr Place Above = Place::AboveHigh;
constexpr Place Under = Place::UnderAxis;

// The icons name each corner where it lies; the diagrams name the break points under the X axis.
// The ramp icons name a third corner: the increasing ramp the end of its high part (c), the
// decreasing ramp the start of its high part (a), the start of its fall (b) and its foot (c).
std::vector<Picture> pictures() {
    return {
        {101, kIcon, {{9, L}, {30, L}, {30, H}, {30, L}, {52, L}}, {{'b', 30, Above}}},
        {102,
         kIcon,
         {{9, L}, {17, L}, {30, H}, {43, L}, {52, L}},
         {{'a', 17, Under}, {'b', 30, Above}, {'c', 43, Under}}},
        {103,
         kIcon,
         {{9, L}, {19, L}, {35, H}, {52, H}},
         {{'a', 19, Under}, {'b', 35, Above}, {'c', 50, Above}}},
        {104,
         kIcon,
         {{9, H}, {22, H}, {38, L}, {52, L}},
         {{'a', 12, Above}, {'b', 22, Above}, {'c', 38, Under}}},
        {105,
         kIcon,
         {{9, L}, {14, L}, {24, H}, {37, H}, {47, L}, {52, L}},
         {{'a', 14, Under}, {'b', 24, Above}, {'c', 37, Above}, {'d', 47, Under}}},
        {106, kDiagram, {{32, L}, {140, L}, {140, H}, {140, L}, {252, L}}, {{'b', 140, Under}}},
        {107,
         kDiagram,
         {{32, L}, {80, L}, {140, H}, {200, L}, {252, L}},
         {{'a', 80, Under}, {'b', 140, Under}, {'c', 200, Under}}},
        {108, kDiagram, {{32, L}, {100, L}, {180, H}, {252, H}}, {{'a', 100, Under}, {'b', 180, Under}}},
        {109, kDiagram, {{32, H}, {100, H}, {180, L}, {252, L}}, {{'a', 100, Under}, {'b', 180, Under}}},
        {110,
         kDiagram,
         {{32, L}, {64, L}, {116, H}, {172, H}, {224, L}, {252, L}},
         {{'a', 64, Under}, {'b', 116, Under}, {'c', 172, Under}, {'d', 224, Under}}},
        {111, kCommand, {{7, L}, {11, H}, {19, H}, {23, L}}, {}},
    };
}

int rowOf(const Layout& layout, Level level) {
    return level == Level::High ? layout.high : layout.low;
}

QPolygon triangle(QPoint a, QPoint b, QPoint c) {
    QPolygon polygon;
    polygon << a << b << c;
    return polygon;
}

void drawAxes(QPainter& painter, const Layout& layout) {
    const QPoint o = layout.origin;
    const int len = layout.arrowLength;
    const int half = layout.arrowHalfWidth;
    painter.setPen(QPen(kBlack, 1));
    painter.setBrush(kBlack);
    painter.drawLine(layout.xAxisFrom, o.y(), layout.xTip, o.y());
    painter.drawLine(o.x(), layout.yAxisFrom, o.x(), layout.yTip);
    painter.drawPolygon(
        triangle({layout.xTip, o.y()}, {layout.xTip - len, o.y() - half}, {layout.xTip - len, o.y() + half}));
    painter.drawPolygon(
        triangle({o.x(), layout.yTip}, {o.x() - half, layout.yTip + len}, {o.x() + half, layout.yTip + len}));
    if (layout.labelsAxes) {
        const int scale = layout.letterScale;
        stampLetter(painter, 'X',
                    {layout.xTip - len / 2 - kGlyphWidth * scale / 2, o.y() + half + layout.letterGap}, scale,
                    kBlack);
        stampLetter(painter, 'Y', {o.x() + half + layout.letterGap, layout.yTip}, scale, kBlack);
    }
}

bool raisedAt(const Picture& picture, int x) {
    return std::any_of(picture.outline.begin(), picture.outline.end(),
                       [x](const Vertex& vertex) { return vertex.x == x && vertex.level == Level::High; });
}

// A letter under the axis that names a raised break point hangs from it by a dotted line.
void drawGuides(QPainter& painter, const Picture& picture) {
    const Layout& layout = picture.layout;
    painter.setPen(QPen(kBlack, 1));
    for (const Letter& letter : picture.letters) {
        if (letter.place == Place::UnderAxis && raisedAt(picture, letter.x)) {
            for (int y = layout.high + layout.shapeWidth; y < layout.origin.y(); y += 3) {
                painter.drawPoint(letter.x, y);
            }
        }
    }
}

void drawShape(QPainter& painter, const Picture& picture) {
    QPolygon line;
    for (const Vertex& vertex : picture.outline) {
        line << QPoint(vertex.x, rowOf(picture.layout, vertex.level));
    }
    painter.setPen(QPen(kBlue, picture.layout.shapeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    if (picture.layout.fillsShape) {
        painter.setBrush(kBlue);
        painter.drawPolygon(line);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
    }
}

void drawLetters(QPainter& painter, const Picture& picture) {
    const Layout& layout = picture.layout;
    const int scale = layout.letterScale;
    for (const Letter& letter : picture.letters) {
        const int left = letter.x - kGlyphWidth * scale / 2;
        const int top = letter.place == Place::AboveHigh
                            ? layout.high - layout.shapeWidth - layout.letterGap - kGlyphHeight * scale
                            : layout.origin.y() + layout.letterGap;
        stampLetter(painter, letter.glyph, {left, top}, scale, kBlack);
    }
}

QImage toIndexed(const QImage& drawn) {
    QImage indexed(drawn.size(), QImage::Format_Indexed8);
    // The bytes that pad each row to four are written to the file too: zeros, never what memory held.
    std::fill_n(indexed.bits(), indexed.sizeInBytes(), uchar{0});
    // A colour table of 256 entries: with 16 or fewer the BMP would be written with 4 bits a pixel.
    QVector<QRgb> table(256, kBlack.rgb());
    std::copy(kPalette.begin(), kPalette.end(), table.begin());
    indexed.setColorTable(table);
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < drawn.width(); ++x) {
            const auto found = std::find(kPalette.begin(), kPalette.end(), in[x]);
            if (found == kPalette.end()) {
                throw std::logic_error("a colour outside the palette was drawn");
            }
            out[x] = static_cast<uchar>(found - kPalette.begin());
        }
    }
    return indexed;
}

QImage draw(const Picture& picture) {
    QImage drawn(picture.layout.size, QImage::Format_RGB32);
    drawn.fill(picture.layout.ground);
    {
        QPainter painter(&drawn);
        drawGuides(painter, picture);
        drawAxes(painter, picture.layout);
        drawShape(painter, picture);
        drawLetters(painter, picture);
    }
    return toIndexed(drawn);
}

}  // namespace

std::vector<Bitmap> drawAll() {
    std::vector<Bitmap> bitmaps;
    for (const Picture& picture : pictures()) {
        bitmaps.push_back({picture.number, draw(picture)});
    }
    return bitmaps;
}

}  // namespace fz::bitmaps
