// The few letters the bitmaps carry, from a built-in 5x7 glyph table, so that the pictures come out
// the same on every machine whatever fonts it has.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>

namespace fz::bitmaps {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

// Stamps letter (one of a b c d X Y) with its cell's top left at topLeft, each glyph pixel a
// scale x scale square.
void stampLetter(QPainter& painter, char letter, QPoint topLeft, int scale, const QColor& color);

}  // namespace fz::bitmaps
