/*
 * Checks the ways a screen snapshot is turned into something to look at: a grey picture, rows of
 * text bytes, and UTF-8 for code page 437. Graphics modes are copied pixel for pixel, while text
 * mode is drawn from the CGA font at 640 x 200. Text rows keep the raw code page bytes, so their
 * length equals the column count, and cp437ToUtf8 is a separate step.
 */
#include "platform/video/screen_picture.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/font/font.h"
#include "tests/video/screen_rig.h"

namespace vorkadel::videotest {
namespace {

TEST(RenderScreen, GraphicsAtNativeSizeLitWhite) {
  for (const std::int16_t mode : std::array<std::int16_t, 2>{2, 3}) {
    ScreenRig rig(mode);
    // The window's corners are the first and last pixel, so a picture that is shifted, mirrored or
    // cropped fails.
    rig.screen.plotPoint(-500, -500);
    rig.screen.plotPoint(500, 500);
    const ScreenImage image = rig.image();
    const GrayPicture picture = renderScreen(image);
    ASSERT_EQ(picture.width, image.width);
    ASSERT_EQ(picture.height, image.height);
    EXPECT_EQ(picture.pixels.front(), 255);
    EXPECT_EQ(picture.pixels.back(), 255);
    int lit = 0;
    // Any grey other than 0 or 255 adds 1000, so the sum can be 2 only with two white pixels and
    // the rest black.
    for (std::uint8_t grey : picture.pixels) lit += grey == 255 ? 1 : grey == 0 ? 0 : 1000;
    EXPECT_EQ(lit, 2) << "mode " << mode;
  }
}

TEST(RenderScreen, TextModeDrawsGlyphsWhereForegroundDiffersFromBackground) {
  ScreenRig rig(0);
  rig.screen.setTextColors(7, 0);
  rig.screen.locateText(2, 3, 0);
  rig.screen.printText("W", false);
  rig.screen.setTextColors(0, 0);
  rig.screen.printText("W", false);  // invisible: black on black
  const GrayPicture picture = renderScreen(rig.image());
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 200);
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Row 2, column 3 starts at x = 2 * 8 = 16 and y = 1 * 8 = 8. The second W, in column 4,
      // must leave its cell black.
      const bool inCell = x >= 16 && x < 24 && y >= 8 && y < 16;
      const bool lit = inCell && cgaFont().lit('W', x - 16, y - 8);
      // Differences are counted and checked once, which avoids up to 128000 separate messages.
      if (picture.pixels[static_cast<std::size_t>(y * 640 + x)] != (lit ? 255 : 0)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(TextRows, TwentyFiveRowsOfEightyBytes) {
  ScreenRig rig(2);
  rig.screen.locateText(25, 70, 0);
  rig.screen.printText("Schot:\xA2", false);
  const std::vector<std::string> rows = textRows(rig.image());
  ASSERT_EQ(rows.size(), 25u);
  for (const std::string& row : rows) EXPECT_EQ(row.size(), 80u);
  // Columns count from 1 and strings from 0, so column 70 of row 25 is offset 69 of rows[24].
  EXPECT_EQ(rows[24].substr(69, 7), "Schot:\xA2");
  EXPECT_EQ(rows[0], std::string(80, ' '));
}

TEST(Cp437ToUtf8, ShowsTheCodePagesSymbols) {
  struct Case {
    std::uint8_t byte;
    const char* utf8;
  };
  // Byte 0 shows as a space, and 0xFF as a no-break space, which keeps it distinct from 0x20.
  const Case CASES[] = {
      {0x00, " "}, {0x01, "☺"}, {0x03, "♥"}, {0x1B, "←"},      {0x20, " "}, {'A', "A"},
      {0x7F, "⌂"}, {0x80, "Ç"}, {0xA2, "ó"}, {0xC9, "╔"},      {0xCD, "═"}, {0xBA, "║"},
      {0xDB, "█"}, {0xE1, "ß"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8)
        << "byte " << int{c.byte};
  }
  EXPECT_EQ(cp437ToUtf8("V\xA2\xA2r"), "Vóór");
}

// A slip in the table shows as a symbol used twice; only 0 and the space share one.
TEST(Cp437ToUtf8, EveryByteHasItsOwnSymbol) {
  std::set<std::string> symbols;
  // Starts at 1 because byte 0 shares its symbol with the space.
  for (int byte = 1; byte < 256; ++byte) {
    const std::string symbol = cp437ToUtf8(std::string(1, static_cast<char>(byte)));
    EXPECT_FALSE(symbol.empty()) << byte;
    // insert reports false in second when the symbol is already in the set.
    EXPECT_TRUE(symbols.insert(symbol).second) << "byte " << byte << " repeats " << symbol;
  }
}

}  // namespace
}  // namespace vorkadel::videotest
