/*
 * Checks where text cells lie in each graphics mode and what printing does to pixels, character
 * cells and cursor. Tests place the cursor with locateText, print, and read a snapshot; rows and
 * columns count from 1. Printed characters are recorded in the cells in graphics modes too, so
 * text can be compared without decoding pixels. Wrapping waits until a character needs the space,
 * and row 25 wraps onto itself instead of scrolling.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/font/font.h"
#include "platform/video/text_cells.h"
#include "tests/video/screen_rig.h"

namespace vorkadel::videotest {
namespace {

// Joins the bytes of neighbouring cells on one row without wrapping, so column + length - 1 must
// not exceed 80.
std::string rowText(const ScreenImage& image, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    text += static_cast<char>(image.cell(row, c).character);
  }
  return text;
}

TEST(CellArea, CgaCellsAreEightSquare) {
  const CellArea area = cellArea(2, 25, 80);
  // The last cell starts at 79 * 8 = 632 and 24 * 8 = 192.
  EXPECT_EQ(area.left, 632);
  EXPECT_EQ(area.top, 192);
  EXPECT_EQ(area.width, 8);
  EXPECT_EQ(area.height, 8);
}

TEST(CellArea, HerculesRowsTileTheScreenInThirteensAndFourteens) {
  int nextTop = 0;
  for (int row = 1; row <= 25; ++row) {
    const CellArea area = cellArea(3, row, 1);
    // Each row must begin where the one above ended, which rules out gaps and overlaps.
    EXPECT_EQ(area.top, nextTop) << "row " << row;
    EXPECT_TRUE(area.height == 13 || area.height == 14) << "row " << row << ": " << area.height;
    EXPECT_EQ(area.width, 9);
    nextTop = area.top + area.height;
  }
  // 348 lines do not divide evenly by 25: two rows of 13 and 23 rows of 14 fill the screen
  // exactly. Columns are 9 wide, so column 80 starts at 79 * 9 = 711.
  EXPECT_EQ(nextTop, 348);
  EXPECT_EQ(cellArea(3, 1, 80).left, 711);
}

// A printed character owns its whole cell: over a lit screen, exactly the cell is redrawn.
TEST(PrintText, CharacterReplacesExactlyItsCell) {
  struct Case {
    std::int16_t mode;
    std::int16_t row;
    std::int16_t column;
  };
  const Case CASES[] = {{2, 1, 1}, {2, 13, 40}, {2, 25, 80}, {3, 1, 1}, {3, 2, 2}, {3, 25, 80}};
  for (const Case& c : CASES) {
    ScreenRig rig(c.mode);
    // Filling from the centre of an empty screen lights every pixel, so any dark pixel afterwards
    // comes from the printed cell.
    rig.screen.floodFill(0, 0, 1, -1);
    rig.screen.locateText(c.row, c.column, 0);
    rig.screen.printText("A", false);
    const ScreenImage image = rig.image();
    const CellArea area = cellArea(c.mode, c.row, c.column);
    const FontFace& font = c.mode == 3 ? herculesFont() : cgaFont();
    int wrong = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const int gx = x - area.left;
        const int gy = y - area.top;
        const bool inCell = gx >= 0 && gy >= 0 && gx < area.width && gy < area.height;
        // Outside the cell the screen stays lit. Inside, only the glyph's own pixels are lit, and
        // any part of the cell beyond the font's size is dark; the bounds are tested before
        // font.lit is asked.
        const bool lit =
            !inCell || (gx < font.cellWidth && gy < font.glyphHeight && font.lit('A', gx, gy));
        if (image.pixel(x, y) != (lit ? 1 : 0)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "mode " << c.mode << " row " << c.row << " column " << c.column;
    EXPECT_EQ(image.cell(c.row, c.column).character, 'A');
  }
}

TEST(PrintText, ControlBytesArePrintedAsGlyphs) {
  ScreenRig rig(2);
  rig.screen.locateText(3, 10, 0);
  // The length 5 is needed because the string contains a zero byte, where a plain C string would
  // end.
  rig.screen.printText(std::string("\x07\x0A\x0D\x00\x1B", 5), false);
  const ScreenImage image = rig.image();
  EXPECT_EQ(rowText(image, 3, 10, 5), std::string("\x07\x0A\x0D\x00\x1B", 5));
  EXPECT_EQ(image.cursorRow, 3);
  // Five glyphs from column 10 leave the cursor at 15, so the line feed and carriage return bytes
  // did not move it.
  EXPECT_EQ(image.cursorColumn, 15);
}

TEST(PrintText, LineEndGoesToColumnOneOfTheNextRow) {
  ScreenRig rig(2);
  rig.screen.locateText(3, 10, 0);
  rig.screen.printText("ab", true);
  rig.screen.printText("c", false);
  const ScreenImage image = rig.image();
  EXPECT_EQ(rowText(image, 3, 10, 2), "ab");
  EXPECT_EQ(image.cell(4, 1).character, 'c');
  EXPECT_EQ(image.cursorRow, 4);
  EXPECT_EQ(image.cursorColumn, 2);
}

TEST(PrintText, CharacterBeyondColumn80WrapsToTheNextRow) {
  ScreenRig rig(2);
  rig.screen.locateText(1, 79, 0);
  rig.screen.printText("XY", false);
  ScreenImage image = rig.image();
  EXPECT_EQ(image.cursorRow, 1);  // nothing wraps before a character needs it
  // Column 80 is taken, so Z first moves to row 2 and then prints in column 1.
  rig.screen.printText("Z", false);
  image = rig.image();
  EXPECT_EQ(rowText(image, 1, 79, 2), "XY");
  EXPECT_EQ(image.cell(2, 1).character, 'Z');
  EXPECT_EQ(image.cursorRow, 2);
  EXPECT_EQ(image.cursorColumn, 2);
  // A line end right after column 80 ends that line only once.
  rig.screen.locateText(5, 80, 0);
  // The Q fills column 80 and the line end moves to row 6; a wrap followed by a line end would
  // give row 7.
  rig.screen.printText("Q", true);
  EXPECT_EQ(rig.image().cursorRow, 6);
}

TEST(PrintText, Row25NeverScrolls) {
  ScreenRig rig(2);
  rig.screen.locateText(24, 1, 0);
  rig.screen.printText("boven", false);
  rig.screen.locateText(25, 70, 0);
  rig.screen.printText("Schot:12", false);
  ScreenImage image = rig.image();
  EXPECT_EQ(image.cursorRow, 25);
  // Eight characters from column 70 end in column 77.
  EXPECT_EQ(image.cursorColumn, 78);
  // A line end on the last row returns to column 1 of the same row, where "ESC" then lands.
  rig.screen.printText("", true);
  rig.screen.printText("ESC", false);
  rig.screen.locateText(25, 80, 0);
  // The # takes column 80, and the ! wraps to column 1 and replaces the E.
  rig.screen.printText("#!", false);
  image = rig.image();
  EXPECT_EQ(rowText(image, 24, 1, 5), "boven");
  EXPECT_EQ(rowText(image, 25, 1, 3), "!SC");  // the wrap stays on row 25
  EXPECT_EQ(rowText(image, 25, 70, 8), "Schot:12");
  EXPECT_EQ(image.cell(25, 80).character, '#');
  EXPECT_EQ(image.cursorRow, 25);
  EXPECT_EQ(image.cursorColumn, 2);
}

TEST(PrintFormatted, WritesThroughThePictureAndKeepsTheLine) {
  ScreenRig rig(3);
  rig.screen.locateText(25, 3, 0);
  rig.screen.printFormatted("Score:####", 250);
  ScreenImage image = rig.image();
  EXPECT_EQ(rowText(image, 25, 3, 10), "Score: 250");
  EXPECT_EQ(image.cursorRow, 25);
  // The picture is 10 characters long, so the cursor goes from column 3 to 13 and stays on the
  // row: no line end is added.
  EXPECT_EQ(image.cursorColumn, 13);
  rig.screen.locateText(21, 36, 0);
  rig.screen.printFormatted("## Punt", 1);
  image = rig.image();
  EXPECT_EQ(rowText(image, 21, 36, 7), " 1 Punt");
  EXPECT_EQ(image.cursorRow, 21);
  EXPECT_EQ(image.cursorColumn, 43);
}

TEST(TextMode, CellsTakeTheCharacterAndTheTextColours) {
  struct Case {
    std::int16_t foreground;
    std::int16_t background;
    std::uint8_t attribute;
  };
  // The low four bits of the attribute are the foreground and bits 4 to 6 the background.
  // Foregrounds from 16 up set bit 7, so 23 = 16 + 7 gives 0x87. Only three bits of the background
  // count, so 9 becomes 1 and 15 on 9 gives 0x1F.
  const Case CASES[] = {{7, 0, 0x07}, {14, 1, 0x1E}, {23, 0, 0x87}, {0, 7, 0x70}, {15, 9, 0x1F}};
  for (const Case& c : CASES) {
    ScreenRig rig(0);
    rig.screen.setTextColors(c.foreground, c.background);
    rig.screen.locateText(2, 5, 1);
    rig.screen.printText("\xA2", false);
    const ScreenImage image = rig.image();
    EXPECT_EQ(image.cell(2, 5).character, 0xA2);
    EXPECT_EQ(image.cell(2, 5).attribute, c.attribute) << c.foreground << " on " << c.background;
    // The last argument of locateText was 1, which shows the cursor.
    EXPECT_TRUE(image.cursorShown);
    EXPECT_EQ(image.cursorColumn, 6);
  }
}

TEST(TextMode, ShadowRecordsWhatGraphicsModesPrinted) {
  ScreenRig rig(2);
  rig.screen.locateText(11, 26, 0);
  // The bytes are stored as printed, and the line end moves the cursor without adding a character
  // to the cells.
  rig.screen.printText("\xC9\xCD\xBB", true);
  const ScreenImage image = rig.image();
  EXPECT_EQ(rowText(image, 11, 26, 3), "\xC9\xCD\xBB");
  EXPECT_EQ(image.cursorRow, 12);
  EXPECT_EQ(image.cursorColumn, 1);
}

}  // namespace
}  // namespace vorkadel::videotest
