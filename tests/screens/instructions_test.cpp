/*
 * Checks the instructions screen in two ways: what it shows, and how it treats keys. The first
 * test compares every text row with an expected screen and then counts the pixels of the two bars.
 * The second runs a table of key sequences and looks at the time of leaving, the beeps and the
 * keys left over. In both, the keys are scheduled before showInstructions, which returns when it
 * takes an ESC.
 */
#include "screens/instructions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/video/screen_picture.h"
#include "tests/support/game_rig.h"
#include "tests/support/virtual_time.h"

namespace vorkadel {
namespace {

using test::ESC;
using test::GameRig;
using test::key;
using test::MS;

// Row and column count from 1, as on the screen.
struct ExpectedText {
  int row, column;
  std::string_view text;
};

// The screen as the player reads it, written out independently of the program's table.
std::vector<std::string> expectedRows() {
  const ExpectedText texts[]{
      {1, 3, "VORKADEL"},
      {1, 67, MAKERS_NOTICE_SHORT},
      {5, 34, "INSTRUKTIES"},
      {7, 3, "Op het scherm verschijnt een schietschijf."},
      {9, 3, "U moet 25 kogels op deze schietschijf vorkadel, en daarmee zo veel mogelijk"},
      {10, 3, "punten behalen."},
      {11, 3, "De roos geeft 10 punten, elke ring verder naar buiten geeft 1 punt minder."},
      {12, 3, "Als U de schijf mist krijgt U geen punten."},
      {14, 3, "De kogel slaat in zodra U op de spatiebalk drukt."},
      {15, 3, "U kunt zien aan het bewegende puntje op welke plaats de kogel zal inslaan,"},
      {16, 3, "als U op dat moment zou vorkadel."},
      {17, 3, "Probeer dus te vorkadel als het puntje zich zo dicht mogelijk bij de roos"},
      {18, 3, "bevindt."},
      {20, 3, "Het spel kan tussentijds gestopt worden met de ESCAPE-toets."},
      {22, 3, "Wij wensen U veel plezier met VORKADEL."},
      {25, 3, "Druk op ESCAPE"},
  };
  std::vector<std::string> rows(TEXT_ROWS, std::string(TEXT_COLUMNS, ' '));
  for (const ExpectedText& placed : texts) {
    // Replaces as many spaces as the text is long, so a row keeps its width. "INSTRUKTIES" at row
    // 5, column 34 starts at index 33 of rows[4].
    rows[static_cast<std::size_t>(placed.row - 1)].replace(
        static_cast<std::size_t>(placed.column - 1), placed.text.size(), placed.text);
  }
  return rows;
}

TEST(Instructions, ShowsTheRulesBetweenTheBars) {
  GameRig fixture;
  fixture.typeAfter(20 * MS, {ESC});
  showInstructions(fixture.pc);
  const ScreenImage image = fixture.screen();
  const std::vector<std::string> rows = textRows(image);
  const std::vector<std::string> expected = expectedRows();
  // Text rows 2 and 24, which the bars run through, are expected to be blank.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(rows[row], expected.at(row)) << "row " << row + 1;
  }
  // The bars: pixel rows 12 and 187, columns 3 to 636.
  for (int y : {12, 187}) {
    int lit = 0;
    for (int x = 0; x < image.width; ++x) lit += image.pixel(x, y);
    // 636 - 3 + 1 = 634. The sum runs over the full width, so a gap or a bar that runs too far
    // changes it.
    EXPECT_EQ(lit, 634) << "pixel row " << y;
    EXPECT_EQ(image.pixel(3, y), 1);
    EXPECT_EQ(image.pixel(636, y), 1);
  }
}

// typedBefore is due before the screen is drawn, later when it already waits. leftWaiting is what
// the keyboard still holds after the return.
struct KeyCase {
  const char* name;
  std::vector<PcKey> typedBefore;
  std::vector<PcKey> later;  // typed 50 ms in
  std::size_t beeps;
  std::string leftWaiting;
};

TEST(Instructions, LeavesOnAnEscTypedAfterTheScreenAndBeepsAtOtherKeys) {
  const std::vector<KeyCase> cases{
      {"ESC during the drawing is thrown away", {ESC}, {ESC}, 0, ""},
      {"choices, SPACE and a special key beep",
       {},
       {key('1'), key('2'), key('9'), key(' '), PcKey::special(scan::HOME), ESC},
       5,
       ""},
      {"keys behind ESC stay waiting", {}, {key('a'), ESC, key('b')}, 1, "b"},
  };
  for (const KeyCase& row : cases) {
    SCOPED_TRACE(row.name);
    GameRig fixture;
    for (PcKey typed : row.typedBefore) fixture.typeAfter(0, {typed});
    const std::int64_t laterAt_ns = fixture.now_ns() + 50 * MS;
    // These keys share one moment, so they are taken in the order in which they are scheduled
    // here.
    for (PcKey typed : row.later) fixture.vm.scheduleKey(laterAt_ns, typed);
    showInstructions(fixture.pc);
    // Had the ESC typed during the drawing counted, the screen would have returned before this
    // moment.
    EXPECT_GE(fixture.now_ns(), laterAt_ns);
    const std::vector<ScheduledTone> beeps = fixture.tonesOf(200);
    EXPECT_EQ(beeps.size(), row.beeps);
    for (const ScheduledTone& beep : beeps) EXPECT_EQ(beep.periods, 66);
    // Takes one key from the buffer; an empty string means that none was waiting. In the last row
    // "a" beeps, ESC leaves and "b" is still there.
    EXPECT_EQ(fixture.pc.keyboard.pollKey(), row.leftWaiting);
  }
}

}  // namespace
}  // namespace vorkadel
