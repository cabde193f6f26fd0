/*
 * Checks the title menu: its star field, its texts, its answers to keys and its way out of the
 * program. The tests schedule keys on a virtual machine, run showTitleMenu until a choice ends it,
 * and then look at the screen, the tone log and the random generator. A dot takes two random
 * values, so comparing the generator before and after the call tells how many dots were drawn. The
 * generator must therefore be copied before the menu runs.
 */
#include "screens/title_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/program_exit.h"
#include "platform/video/screen_picture.h"
#include "platform/video/world_window.h"
#include "tests/support/game_rig.h"
#include "tests/support/golden_picture.h"
#include "tests/support/virtual_time.h"

namespace vorkadel {
namespace {

using test::ESC;
using test::GameRig;
using test::key;
using test::MS;

using Pixel = std::pair<int, int>;

// The first title screen's star field, from the random formula: x before y, each
// r x 900 - 450 to the nearest integer (halves to even), mapped onto the CGA screen.
std::set<Pixel> expectedStarPixels() {
  // A generator of the test's own gives the values, while worldToPixel is the program's, so the
  // formula and the order of drawing are checked here, not the mapping.
  test::ReferenceRandom random;
  const std::optional<WorldWindow> window = makeWorldWindow(-500, -500, 500, 500, 640, 200);
  // Dots that fall on the same pixel become one entry, so the set may hold fewer than 500.
  std::set<Pixel> stars;
  for (int dot = 0; dot < STAR_FIELD_DOTS; ++dot) {
    // Separate statements fix the order of the two draws; as arguments of one call they could be
    // evaluated in either order. A value of 0.25 gives 225 - 450 = -225.
    const double x = std::nearbyint(double{random.next()} * 900 - 450);
    const double y = std::nearbyint(double{random.next()} * 900 - 450);
    const PixelPoint pixel =
        worldToPixel(window, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    stars.emplace(pixel.x, pixel.y);
  }
  return stars;
}

// Pixels of the frame and of the text rows, where a star may fall on lit pixels anyway.
bool underFrameOrText(int x, int y) {
  // Text rows are 8 pixels high and count from 1: y 48 to 55 is row 7.
  const int textRow = y / 8 + 1;
  for (int row : {7, 9, 15, 16, 17, 20}) {
    if (textRow == row) return true;
  }
  // The frame's area, borders included: x 224 to 415 is text columns 29 to 52.
  return x >= 224 && x <= 415 && y >= 85 && y <= 100;
}

TEST(TitleMenu, FirstStarFieldHas500DotsFromTheRandomSequence) {
  GameRig fixture;
  // Two seconds leave time for the whole field to appear before the choice.
  fixture.typeAfter(2 * NS_PER_SECOND, {key('1')});
  const RandomGenerator start = fixture.pc.random;
  showTitleMenu(fixture.pc);
  EXPECT_EQ(test::randomValuesDrawnSince(start, fixture.pc.random), 2 * STAR_FIELD_DOTS);

  const std::set<Pixel> stars = expectedStarPixels();
  const ScreenImage image = fixture.screen();
  // A star must be lit wherever it falls, under the texts too, since lit text pixels can only add
  // to it.
  for (const Pixel& star : stars) {
    EXPECT_EQ(image.pixel(star.first, star.second), 1) << star.first << ", " << star.second;
  }
  int mismatches = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (underFrameOrText(x, y)) continue;
      // Counts errors both ways, a star that is missing and a lit pixel where no star belongs.
      mismatches += (image.pixel(x, y) == 1) != (stars.count({x, y}) == 1);
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_TRUE(test::matchesGolden(image, "title_cga.png"));
}

TEST(TitleMenu, ShowsItsTextsInPlace) {
  GameRig fixture;
  fixture.typeAfter(10 * MS, {key('1')});
  showTitleMenu(fixture.pc);
  const std::vector<std::string> rows = textRows(fixture.screen());
  // Indexes count from 0: rows[6] from 31 is row 7 from column 32.
  EXPECT_EQ(rows[6].substr(31, 17), " V O R K A D E L ");
  EXPECT_EQ(rows[8].substr(28, 24), MAKERS_NOTICE_LONG);
  EXPECT_EQ(rows[14].substr(30, 18), "1. Vorkadel spelen");
  EXPECT_EQ(rows[15].substr(30, 14), "2. Instrukties");
  EXPECT_EQ(rows[16].substr(30, 18), "9. Einde programma");
  EXPECT_EQ(rows[19].substr(32, 13), "MAAK UW KEUZE");
}

// The range of dots shows when the choice was taken, as the field grows by about one dot per
// millisecond.
struct MenuCase {
  const char* name;
  std::vector<PcKey> typedBefore;  // while the screen is drawn
  std::int64_t laterAt_ns;
  std::vector<PcKey> later;
  std::size_t beeps;
  int minDots, maxDots;  // stars drawn before the choice was seen
};

TEST(TitleMenu, TakesOnlyAChoiceTypedAfterTheScreenAndBeepsAtOtherKeys) {
  const std::vector<MenuCase> cases{
      {"1 typed during the drawing is thrown away", {key('1')}, 50 * MS, {key('1')}, 0, 40, 60},
      {"1 at once", {}, 1 * MS, {key('1')}, 0, 1, 3},
      {"other keys beep",
       {},
       20 * MS,
       {ESC, key('a'), key(' '), PcKey::special(scan::F1), PcKey::special(scan::LEFT), key('1')},
       5,
       10,
       40},
      {"a choice after the field is complete", {}, 900 * MS, {key('1')}, 0, 500, 500},
  };
  for (const MenuCase& row : cases) {
    SCOPED_TRACE(row.name);
    GameRig fixture;
    for (PcKey typed : row.typedBefore) fixture.typeAfter(0, {typed});
    for (PcKey typed : row.later) fixture.typeAfter(row.laterAt_ns, {typed});
    const RandomGenerator start = fixture.pc.random;
    showTitleMenu(fixture.pc);
    // Two values per dot, x and y.
    const int dots = test::randomValuesDrawnSince(start, fixture.pc.random) / 2;
    EXPECT_GE(dots, row.minDots);
    EXPECT_LE(dots, row.maxDots);
    const std::vector<ScheduledTone> beeps = fixture.tonesOf(200);
    EXPECT_EQ(beeps.size(), row.beeps);
    // The whole log is as long as the list of beeps, so the menu made no other sound.
    EXPECT_EQ(fixture.vm.toneLog().size(), row.beeps) << "no other tone";
    for (const ScheduledTone& beep : beeps) EXPECT_EQ(beep.periods, 66);
  }
}

TEST(TitleMenu, AfterTheInstructionsTheFieldGrowsAnew) {
  GameRig fixture;
  // By 600 ms the first field is complete, and the 800 ms between ESC and the "1" are enough for
  // the second, so both count in full.
  fixture.typeAfter(600 * MS, {key('2')});
  fixture.typeAfter(700 * MS, {ESC});
  fixture.typeAfter(1500 * MS, {key('1')});
  const RandomGenerator start = fixture.pc.random;
  showTitleMenu(fixture.pc);
  // 500 dots on each of the two title screens.
  EXPECT_EQ(test::randomValuesDrawnSince(start, fixture.pc.random), 4 * STAR_FIELD_DOTS);
  EXPECT_EQ(textRows(fixture.screen())[6].substr(31, 17), " V O R K A D E L ");
  EXPECT_TRUE(fixture.vm.toneLog().empty());
}

TEST(TitleMenu, NineEndsTheProgramOnAClearedTextScreen) {
  GameRig fixture;
  fixture.typeAfter(30 * MS, {key('9')});
  try {
    showTitleMenu(fixture.pc);
    // Reached if "9" does not throw ProgramEnd. The failure is noted and the screen checks below
    // still run.
    ADD_FAILURE() << "the menu returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  const ScreenImage image = fixture.screen();
  EXPECT_EQ(image.mode, 0);
  for (int row = 1; row <= 24; ++row) {
    for (int column = 1; column <= TEXT_COLUMNS; ++column) {
      const TextCell& cell = image.cell(row, column);
      // Stops at the first wrong cell instead of reporting up to 1920 of them.
      ASSERT_EQ(cell.character, ' ') << row << ", " << column;
      ASSERT_EQ(cell.attribute, 0x07) << row << ", " << column;
    }
  }
}

}  // namespace
}  // namespace vorkadel
