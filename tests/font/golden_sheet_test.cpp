// Each font face drawn as a sheet of all 256 glyphs and compared with its golden PNG in golden/.
// To accept a change of the glyph art on purpose, rewrite the sheets and look at them:
//   VORKADEL_UPDATE_GOLDEN=1 build/<preset>/tests/font/font_tests --gtest_filter='GoldenSheet.*'

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/font/font.h"
#include "platform/host/png_file.h"

namespace vorkadel {
namespace {

constexpr int SHEET_COLUMNS = 16;

std::size_t pixelIndex(const GrayPicture& picture, int x, int y) {
  return std::size_t(y) * std::size_t(picture.width) + std::size_t(x);
}

// Top-left pixel of a character's cell on the sheet: 16 x 16 cells in code order with a
// 1-pixel gap between them.
int cellLeft(const FontFace& face, int character) {
  return (character % SHEET_COLUMNS) * (face.cellWidth + 1);
}
int cellTop(const FontFace& face, int character) {
  return (character / SHEET_COLUMNS) * (face.glyphHeight + 1);
}

// Lit pixels 255, all others 0.
GrayPicture glyphSheet(const FontFace& face) {
  GrayPicture sheet;
  sheet.width = SHEET_COLUMNS * (face.cellWidth + 1) - 1;
  sheet.height = SHEET_COLUMNS * (face.glyphHeight + 1) - 1;
  sheet.pixels.assign(std::size_t(sheet.width) * std::size_t(sheet.height), 0);
  for (int character = 0; character < 256; ++character) {
    for (int y = 0; y < face.glyphHeight; ++y) {
      for (int x = 0; x < face.cellWidth; ++x) {
        if (!face.lit(std::uint8_t(character), x, y)) continue;
        sheet.pixels[pixelIndex(sheet, cellLeft(face, character) + x,
                                cellTop(face, character) + y)] = 255;
      }
    }
  }
  return sheet;
}

// One glyph of a sheet as rows of '.' and '#'.
std::string glyphArt(const GrayPicture& sheet, const FontFace& face, int character) {
  std::string art;
  for (int y = 0; y < face.glyphHeight; ++y) {
    for (int x = 0; x < face.cellWidth; ++x) {
      const std::size_t at =
          pixelIndex(sheet, cellLeft(face, character) + x, cellTop(face, character) + y);
      art += sheet.pixels[at] != 0 ? '#' : '.';
    }
    art += '\n';
  }
  return art;
}

void expectSheetMatchesGolden(const FontFace& face, const std::string& name) {
  const std::string path = std::string(VORKADEL_TEST_DATA_DIR) + "/golden/" + name;
  const GrayPicture sheet = glyphSheet(face);
  const char* update = std::getenv("VORKADEL_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::string error;
    ASSERT_TRUE(writePng(path, sheet, std::nullopt, &error)) << path << ": " << error;
    return;
  }
  const std::optional<GrayPicture> golden = readPng(path);
  ASSERT_TRUE(golden.has_value()) << path << " is missing; write it with VORKADEL_UPDATE_GOLDEN=1";
  ASSERT_EQ(golden->width, sheet.width) << path;
  ASSERT_EQ(golden->height, sheet.height) << path;
  for (int character = 0; character < 256; ++character) {
    const std::string expected = glyphArt(*golden, face, character);
    const std::string actual = glyphArt(sheet, face, character);
    if (expected != actual) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", character);
      FAIL() << "character " << code << " differs from " << path << "\nexpected:\n"
             << expected << "compiled:\n"
             << actual;
    }
  }
  EXPECT_TRUE(golden->pixels == sheet.pixels) << path << ": the gaps between the cells differ";
}

TEST(GoldenSheet, CgaFaceMatchesItsGolden) {
  expectSheetMatchesGolden(cgaFont(), "cga_glyphs.png");
}

TEST(GoldenSheet, HerculesFaceMatchesItsGolden) {
  expectSheetMatchesGolden(herculesFont(), "hercules_glyphs.png");
}

}  // namespace
}  // namespace vorkadel
