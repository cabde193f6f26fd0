// Rules the glyph art must keep: lines of box-drawing characters join across cells and text
// rows, the blank characters are blank, look-alike letters differ, Hercules glyphs fit a
// 13-pixel text row.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/font/font.h"

namespace vorkadel {
namespace {

struct NamedFace {
  const char* name;
  const FontFace& face;
};

std::vector<NamedFace> allFaces() {
  return {{"CGA", cgaFont()}, {"Hercules", herculesFont()}};
}

std::string hex(int character) {
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", character);
  return code;
}

bool hasInk(const FontFace& face, int character) {
  for (int y = 0; y < face.glyphHeight; ++y) {
    if (face.row(std::uint8_t(character), y) != 0) return true;
  }
  return false;
}

bool sameGlyph(const FontFace& face, int first, int second) {
  for (int y = 0; y < face.glyphHeight; ++y) {
    if (face.row(std::uint8_t(first), y) != face.row(std::uint8_t(second), y)) return false;
  }
  return true;
}

// Text drawn as the screen draws it: text row r is heights[r] pixels high and shows the glyph
// rows that fit. One dark pixel of margin lies all round.
struct TextPicture {
  int width = 0;
  int height = 0;
  std::vector<char> lit;

  bool at(int x, int y) const { return lit[std::size_t(y * width + x)] != 0; }
  std::string art() const {
    std::string text;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) text += at(x, y) ? '#' : '.';
      text += '\n';
    }
    return text;
  }
};

TextPicture drawText(const FontFace& face, const std::vector<std::string>& lines,
                     const std::vector<int>& heights) {
  TextPicture picture;
  picture.width = int(lines[0].size()) * face.cellWidth + 2;
  picture.height = 2;
  for (int height : heights) picture.height += height;
  picture.lit.assign(std::size_t(picture.width * picture.height), 0);
  int top = 1;
  for (std::size_t row = 0; row < lines.size(); ++row) {
    for (std::size_t column = 0; column < lines[row].size(); ++column) {
      const auto character = std::uint8_t(lines[row][column]);
      for (int y = 0; y < heights[row] && y < face.glyphHeight; ++y) {
        for (int x = 0; x < face.cellWidth; ++x) {
          const int px = 1 + int(column) * face.cellWidth + x;
          picture.lit[std::size_t((top + y) * picture.width + px)] = face.lit(character, x, y);
        }
      }
    }
    top += heights[row];
  }
  return picture;
}

// Connected regions of lit (or dark) pixels, neighbours side by side or, with `diagonal`,
// corner to corner too.
int countRegions(const TextPicture& picture, bool lit, bool diagonal) {
  std::vector<char> seen(picture.lit.size(), 0);
  int regions = 0;
  for (int start = 0; start < picture.width * picture.height; ++start) {
    if (seen[std::size_t(start)] || (picture.lit[std::size_t(start)] != 0) != lit) continue;
    ++regions;
    std::vector<int> todo{start};
    seen[std::size_t(start)] = 1;
    while (!todo.empty()) {
      const int x = todo.back() % picture.width;
      const int y = todo.back() / picture.width;
      todo.pop_back();
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height) continue;
          const int next = ny * picture.width + nx;
          if (seen[std::size_t(next)] || picture.at(nx, ny) != lit) continue;
          seen[std::size_t(next)] = 1;
          todo.push_back(next);
        }
      }
    }
  }
  return regions;
}

struct BoxCase {
  const char* name;
  std::vector<std::string> lines;  // code page 437
  int litShapes;                   // separate lit shapes: unbroken lines joined at their corners
  int darkAreas;                   // dark areas they enclose, the outside counted
};

// A break anywhere in a line opens it: two areas run together. Lit shapes count side-by-side
// neighbours only and dark areas count corner neighbours too, so lines meeting only at a
// corner count as broken.
const std::vector<BoxCase> BOXES = {
    {"double box", {"\xC9\xCD\xCD\xCD\xBB", "\xBA   \xBA", "\xC8\xCD\xCD\xCD\xBC"}, 2, 3},
    {"single box", {"\xDA\xC4\xC4\xC4\xBF", "\xB3   \xB3", "\xC0\xC4\xC4\xC4\xD9"}, 1, 2},
    {"double box divided by single lines",
     {"\xC9\xCD\xD1\xCD\xBB", "\xBA \xB3 \xBA", "\xC7\xC4\xC5\xC4\xB6", "\xBA \xB3 \xBA",
      "\xC8\xCD\xCF\xCD\xBC"},
     2,
     6},
};

TEST(BoxDrawing, LinesJoinAcrossCellsAndTextRows) {
  // The Hercules screen's text rows are 13 or 14 pixels high, in either order.
  const std::vector<std::pair<const FontFace*, std::vector<int>>> layouts = {
      {&cgaFont(), {8}}, {&herculesFont(), {13, 14}}, {&herculesFont(), {14, 13}}};
  for (const auto& [face, pattern] : layouts) {
    for (const BoxCase& box : BOXES) {
      std::vector<int> heights;
      for (std::size_t row = 0; row < box.lines.size(); ++row) {
        heights.push_back(pattern[row % pattern.size()]);
      }
      const TextPicture picture = drawText(*face, box.lines, heights);
      const std::string drawn = std::string(box.name) + ", " + std::to_string(face->cellWidth) +
                                " wide, rows from " + std::to_string(heights[0]) + ":\n" +
                                picture.art();
      EXPECT_EQ(countRegions(picture, true, false), box.litShapes) << drawn;
      EXPECT_EQ(countRegions(picture, false, true), box.darkAreas) << drawn;
    }
  }
}

TEST(FontGlyphs, OnlyTheBlankCharactersHaveNoInk) {
  for (const NamedFace& named : allFaces()) {
    for (int character = 0; character < 256; ++character) {
      const bool blank = character == 0x00 || character == 0x20 || character == 0xFF;
      EXPECT_EQ(hasInk(named.face, character), !blank) << named.name << " " << hex(character);
    }
  }
}

TEST(FontGlyphs, LookalikesDiffer) {
  const std::vector<std::pair<int, int>> pairs = {
      {0xA2, 'o'}, {0xA2, 0x95}, {0xA2, 0x94}, {0x82, 'e'}, {0x82, 0x8A},
      {0x81, 'u'}, {0x99, 'O'},  {'0', 'O'},   {'1', 'l'},  {'l', 'I'}};
  for (const NamedFace& named : allFaces()) {
    for (const auto& [first, second] : pairs) {
      EXPECT_FALSE(sameGlyph(named.face, first, second))
          << named.name << " " << hex(first) << " looks like " << hex(second);
    }
  }
}

TEST(FontGlyphs, HerculesGlyphsFitA13PixelRowExceptLinesAndBlocks) {
  const FontFace& face = herculesFont();
  for (int character = 0; character < 256; ++character) {
    const bool reachesBelow = (character >= 0xB0 && character <= 0xDF) || character == 0xF4;
    if (reachesBelow) continue;
    EXPECT_EQ(face.row(std::uint8_t(character), 13), 0) << hex(character) << " has ink on row 13";
  }
}

TEST(FontGlyphs, HerculesLineCharactersRepeatTheirEighthColumn) {
  const FontFace& face = herculesFont();
  for (int character = 0xC0; character <= 0xDF; ++character) {
    for (int y = 0; y < face.glyphHeight; ++y) {
      EXPECT_EQ(face.lit(std::uint8_t(character), 8, y), face.lit(std::uint8_t(character), 7, y))
          << hex(character) << " row " << y;
    }
  }
}

}  // namespace
}  // namespace vorkadel
