#pragma once
// The project's own code page 437 font, drawn as glyph art in this folder (see README.md).

#include <cstdint>

namespace vorkadel {

struct FontFace {
  int cellWidth = 8;                    // 8 (CGA, text mode) or 9 (Hercules)
  int glyphHeight = 8;                  // pixel rows of every glyph
  const std::uint16_t* rows = nullptr;  // 256 x glyphHeight rows

  // Row y of the glyph: bit (cellWidth - 1 - x) set means pixel x is lit.
  std::uint16_t row(std::uint8_t character, int y) const {
    return rows[character * glyphHeight + y];
  }
  bool lit(std::uint8_t character, int x, int y) const {
    return ((row(character, y) >> (cellWidth - 1 - x)) & 1) != 0;
  }
};

// 8 x 8: the CGA graphics mode and the 80 x 25 text mode.
const FontFace& cgaFont();
// 9 x 14: the Hercules mode. Its text rows are 13 or 14 pixels high; ordinary glyphs keep
// row 13 dark, so a 13-pixel row loses nothing, and line and block characters fill all 14.
const FontFace& herculesFont();

}  // namespace vorkadel
