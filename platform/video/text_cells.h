#pragma once
// Where the 80 x 25 text grid lies on the graphics screens, and a character drawn into its cell.

#include <cstdint>

#include "platform/core/video_memory.h"

namespace vorkadel {

struct CellArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Row 1..25, column 1..80, of graphics mode 2 or 3.
CellArea cellArea(std::int16_t mode, int row, int column);

// The character replaces the whole cell: glyph pixels lit, the rest dark; the text shadow
// records it.
// True when a pixel of the cell changed.
bool drawCharacterCell(ScreenImage& image, int row, int column, std::uint8_t character);

}  // namespace vorkadel
