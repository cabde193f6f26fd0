/*
 * Places text cells on the graphics screens and draws characters into them. drawCharacterCell
 * picks the font by the image's mode, gets the rectangle from cellArea, rewrites all its pixels
 * and then stores the character in the text cells.
 */
#include "platform/video/text_cells.h"

#include <algorithm>

#include "platform/font/font.h"
#include "platform/video/pixel_plot.h"

namespace vorkadel {

namespace {

constexpr int CGA_CELL_SIZE = 8;
constexpr int HERCULES_CELL_WIDTH = 9;
constexpr int HERCULES_HEIGHT = 348;

// 25 rows do not divide 348 pixel rows: each row starts at floor((r - 1) * 348 / 25), so the
// rows are 13 or 14 pixels high and together cover the screen.
int herculesRowTop(int row) {
  // Multiplying first keeps the fraction until the end: rows 1, 2 and 3 start at 0, 13 and 27.
  return (row - 1) * HERCULES_HEIGHT / TEXT_ROWS;
}

}  // namespace

CellArea cellArea(std::int16_t mode, int row, int column) {
  if (mode == 3) {
    const int top = herculesRowTop(row);
    // The height runs to the next row's top, so no gap opens; for row 25 that top is 348, the
    // screen's end.
    return CellArea{HERCULES_CELL_WIDTH * (column - 1), top, HERCULES_CELL_WIDTH,
                    herculesRowTop(row + 1) - top};
  }
  return CellArea{CGA_CELL_SIZE * (column - 1), CGA_CELL_SIZE * (row - 1), CGA_CELL_SIZE,
                  CGA_CELL_SIZE};
}

bool drawCharacterCell(ScreenImage& image, int row, int column, std::uint8_t character) {
  const FontFace& font = image.mode == 3 ? herculesFont() : cgaFont();
  const CellArea area = cellArea(image.mode, row, column);
  // Where the cell is larger than the glyph, the pixels beyond it are darkened without asking the
  // font.
  const int glyphWidth = std::min(area.width, font.cellWidth);
  const int glyphHeight = std::min(area.height, font.glyphHeight);
  bool changed = false;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const bool lit = x < glyphWidth && y < glyphHeight && font.lit(character, x, y);
      std::uint8_t& pixel = image.pixel(area.left + x, area.top + y);
      const std::uint8_t colour = lit ? FOREGROUND_COLOUR : 0;
      changed = changed || pixel != colour;
      pixel = colour;
    }
  }
  image.cell(row, column) = TextCell{character, TextCell{}.attribute};
  return changed;
}

}  // namespace vorkadel
