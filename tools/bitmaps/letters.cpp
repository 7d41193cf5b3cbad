/*
 * Draws single letters as blocks of filled squares, without any font. A letter is looked up in a
 * constant table of glyphs, and its set pixels are painted one by one at the wanted scale. A
 * letter that is not in the table throws before anything is painted.
 */
#include "tools/bitmaps/letters.h"

#include <array>
#include <stdexcept>
#include <string>

namespace fz::bitmaps {

namespace {

struct Glyph {
    char letter;
    // Top row first, '#' for a set pixel. Each string needs kGlyphWidth characters, and a row left
    // out would be a null pointer that stampLetter reads through.
    std::array<const char*, kGlyphHeight> rows;
};

// Lower-case letters sit on the cell's bottom row; b and d rise to its top.
constexpr std::array kGlyphs{
    Glyph{'a', {".....", ".....", ".###.", "....#", ".####", "#...#", ".####"}},
    Glyph{'b', {"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."}},
    Glyph{'c', {".....", ".....", ".###.", "#....", "#....", "#...#", ".###."}},
    Glyph{'d', {"....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"}},
    Glyph{'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    Glyph{'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
};

const Glyph& glyphOf(char letter) {
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.letter == letter) {
            return glyph;
        }
    }
    throw std::invalid_argument(std::string("no glyph for '") + letter + "'");
}

}  // namespace

void stampLetter(QPainter& painter, char letter, QPoint topLeft, int scale, const QColor& color) {
    const Glyph& glyph = glyphOf(letter);
    for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < kGlyphWidth; ++column) {
            // Other pixels are skipped, so the background shows through the letter.
            if (glyph.rows[row][column] == '#') {
                painter.fillRect(topLeft.x() + column * scale, topLeft.y() + row * scale, scale, scale,
                                 color);
            }
        }
    }
}

}  // namespace fz::bitmaps
