/*
 * Turns the screen's memory into a grey picture or rows of text, leaving the memory as it was.
 * renderScreen branches on the mode: mode 0 is drawn cell by cell from the font, any other mode
 * maps its pixels one for one. textRows reads the cells whatever the mode, and pixelAspect needs
 * only a picture's size.
 */
#include "platform/video/screen_picture.h"

#include <algorithm>
#include <utility>

#include "platform/font/font.h"

namespace vorkadel {

namespace {

constexpr std::uint8_t LIT_GREY = 255;
// A 4:3 picture 0.24 m wide: the width's pixels over 0.24 m, the height's over 0.18 m.
constexpr std::uint32_t WIDTH_PER_METRE_DIVISOR = 24;
constexpr std::uint32_t HEIGHT_PER_METRE_DIVISOR = 18;
constexpr int TEXT_CELL_PIXELS = 8;

// Row and column count from 1. Cell (25, 80) starts at x 632, y 192, so its last pixel has index
// 199 * 640 + 639 = 127999, the picture's last.
void renderTextCell(const TextCell& cell, int row, int column, const FontFace& font,
                    GrayPicture& picture) {
  const int foreground = cell.attribute & 0x0F;
  // Bit 7 is masked off. Attribute 0x07 gives 7 on 0 and is drawn; 0x77 gives 7 on 7, so the cell
  // stays dark.
  const int background = (cell.attribute >> 4) & 0x07;
  if (foreground == background) return;
  for (int y = 0; y < TEXT_CELL_PIXELS; ++y) {
    for (int x = 0; x < TEXT_CELL_PIXELS; ++x) {
      if (!font.lit(cell.character, x, y)) continue;
      const int px = (column - 1) * TEXT_CELL_PIXELS + x;
      const int py = (row - 1) * TEXT_CELL_PIXELS + y;
      picture.pixels[static_cast<std::size_t>(py * picture.width + px)] = LIT_GREY;
    }
  }
}

GrayPicture renderTextScreen(const ScreenImage& image) {
  GrayPicture picture;
  picture.width = TEXT_COLUMNS * TEXT_CELL_PIXELS;
  picture.height = TEXT_ROWS * TEXT_CELL_PIXELS;
  // Must start dark: renderTextCell writes lit pixels only and skips some cells altogether.
  picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), 0);
  const FontFace& font = cgaFont();
  for (int row = 1; row <= TEXT_ROWS; ++row) {
    for (int column = 1; column <= TEXT_COLUMNS; ++column) {
      renderTextCell(image.cell(row, column), row, column, font, picture);
    }
  }
  return picture;
}

}  // namespace

GrayPicture renderScreen(const ScreenImage& image) {
  if (image.mode == 0) return renderTextScreen(image);
  GrayPicture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels.resize(image.pixels.size());
  std::transform(image.pixels.begin(), image.pixels.end(), picture.pixels.begin(),
                 [](std::uint8_t pixel) { return pixel != 0 ? LIT_GREY : std::uint8_t{0}; });
  return picture;
}

std::vector<std::string> textRows(const ScreenImage& image) {
  std::vector<std::string> rows;
  rows.reserve(TEXT_ROWS);
  for (int row = 1; row <= TEXT_ROWS; ++row) {
    std::string line;
    line.reserve(TEXT_COLUMNS);
    for (int column = 1; column <= TEXT_COLUMNS; ++column) {
      // The byte is kept raw, zero included, so a row is always 80 bytes long.
      line += static_cast<char>(image.cell(row, column).character);
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

PixelAspect pixelAspect(const GrayPicture& picture) {
  // Multiplying before dividing keeps the precision: 640 * 100 / 24 = 2666 and 200 * 100 / 18 =
  // 1111, a ratio of 2.4.
  return {static_cast<std::uint32_t>(picture.width) * 100 / WIDTH_PER_METRE_DIVISOR,
          static_cast<std::uint32_t>(picture.height) * 100 / HEIGHT_PER_METRE_DIVISOR};
}

}  // namespace vorkadel
