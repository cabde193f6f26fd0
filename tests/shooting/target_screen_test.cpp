/*
 * Runs the drawing of the target screen on a virtual machine and checks what it leaves behind:
 * logged tones, virtual time spent, waiting keys and lit pixels. The screen tests build a fresh
 * GameRig per case, set up keys or round values where needed, call drawTargetScreen once and then
 * read the rig. Control returns to the test when the drawing is over, so keys have to be scheduled
 * beforehand. The last two tests need no machine and check the ring tables and their aspect
 * arithmetic directly.
 */
#include "shooting/target_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/video/screen_picture.h"
#include "tests/support/game_rig.h"
#include "tests/support/golden_picture.h"
#include "tests/support/virtual_time.h"

namespace vorkadel {
namespace {

using test::Display;
using test::ESC;
using test::GameRig;
using test::key;
using test::MS;

using ToneShape = std::pair<std::int32_t, std::int32_t>;  // frequency, periods

// Leaves out the start and end times, so that two logs compare by pitch, length and order alone.
std::vector<ToneShape> shapesOf(const std::vector<ScheduledTone>& tones) {
  std::vector<ToneShape> shapes;
  for (const ScheduledTone& tone : tones) shapes.emplace_back(tone.freq_hz, tone.periods);
  return shapes;
}

// The falling cross tones, the nine ring tones and, unless abandoned, the starting tones.
std::vector<ToneShape> expectedTones(bool withStartingTones) {
  // 25 cross tones (500, 490 and so on down to 260 Hz), 9 ring tones and 3 starting tones make 37;
  // an abandoned drawing stops at 34. The lists are compared whole, so an extra tone fails as
  // surely as a missing one.
  std::vector<ToneShape> tones;
  for (std::int32_t hz = 500; hz >= 260; hz -= 10) tones.emplace_back(hz, 6);
  for (int ring = 1; ring <= 9; ++ring) tones.emplace_back(250, 6);
  if (withStartingTones) {
    for (std::int32_t hz : {750, 300, 750}) tones.emplace_back(hz, 66);
  }
  return tones;
}

TEST(TargetScreen, SoundsCrossRingAndStartingTonesInOrder) {
  GameRig fixture;
  drawTargetScreen(fixture.pc, fixture.vars.startUp, fixture.vars.round);
  EXPECT_EQ(shapesOf(fixture.vm.toneLog()), expectedTones(true));
  EXPECT_EQ(fixture.vars.round.shotNumber, 0);
}

TEST(TargetScreen, WaitsTwoSecondsBetweenTargetAndStartingTones) {
  GameRig fixture;
  drawTargetScreen(fixture.pc, fixture.vars.startUp, fixture.vars.round);
  const std::vector<ScheduledTone> rings = fixture.tonesOf(250);
  const std::vector<ScheduledTone> starting = fixture.tonesOf(750);
  ASSERT_EQ(rings.size(), 9u);
  ASSERT_EQ(starting.size(), 2u);
  // The starting tones run 750, 300, 750 Hz, so the first 750 Hz tone opens them, and the silence
  // since the last 250 Hz tone is the wait. The sizes are asserted first because front() and
  // back() of an empty vector are undefined.
  const std::int64_t gap_ns = starting.front().start_ns - rings.back().end_ns;
  // Within a clock tick of the two seconds.
  EXPECT_GT(gap_ns, 2 * NS_PER_SECOND - 60 * MS);
  EXPECT_LT(gap_ns, 2 * NS_PER_SECOND + 120 * MS);
}

struct EscCase {
  const char* name;
  std::int64_t typedAt_ns;
  std::vector<PcKey> keys;
  bool abandoned;
  std::string leftWaiting;  // what the aim loop's draining will find
};

TEST(TargetScreen, OnlyTheFirstWaitingKeyCanAbandon) {
  const std::vector<EscCase> cases{
      {"no key", 0, {}, false, ""},
      {"ESC before the drawing", 0, {ESC}, true, ""},
      {"ESC during the cross", 100 * MS, {ESC}, true, ""},
      {"ESC during the rings", 300 * MS, {ESC}, true, ""},
      {"a letter, then ESC", 0, {key('a'), ESC}, false, "\x1b"},
      {"a cursor key, then ESC", 50 * MS, {PcKey::special(scan::LEFT), ESC}, false, "\x1b"},
      {"SPACE alone", 0, {test::SPACE}, false, ""},
  };
  for (const EscCase& row : cases) {
    SCOPED_TRACE(row.name);
    GameRig fixture;
    // The keys of one row share a single moment and rely on being delivered in the order they were
    // scheduled.
    for (PcKey typed : row.keys) fixture.vm.scheduleKey(fixture.now_ns() + row.typedAt_ns, typed);
    const std::int64_t start_ns = fixture.now_ns();
    drawTargetScreen(fixture.pc, fixture.vars.startUp, fixture.vars.round);
    // Abandoning is reported through shotNumber, which then holds ABORT_MARK instead of the 0 it
    // had on entry.
    EXPECT_EQ(fixture.vars.round.shotNumber, row.abandoned ? ABORT_MARK : 0);
    EXPECT_EQ(shapesOf(fixture.vm.toneLog()), expectedTones(!row.abandoned));
    // Abandoning skips the two-second wait.
    EXPECT_EQ(fixture.now_ns() - start_ns < 2 * NS_PER_SECOND, row.abandoned);
    // With 'a' and then ESC, the drawing uses up the letter and goes on, so the ESC is still here
    // to be polled; with SPACE alone nothing is left.
    EXPECT_EQ(fixture.pc.keyboard.pollKey(), row.leftWaiting);
  }
}

TEST(TargetScreen, BottomFieldsShowTheValuesOnEntry) {
  struct Row {
    std::int16_t totalScore, shotNumber;
    const char* scoreField;
    const char* shotField;
  };
  for (const Row& row :
       {Row{0, 0, "Score:   0", "Schot: 0"}, Row{250, 25, "Score: 250", "Schot:25"}}) {
    SCOPED_TRACE(row.scoreField);
    GameRig fixture;
    fixture.vars.round.totalScore = row.totalScore;
    fixture.vars.round.shotNumber = row.shotNumber;
    drawTargetScreen(fixture.pc, fixture.vars.startUp, fixture.vars.round);
    const std::vector<std::string> rows = textRows(fixture.screen());
    EXPECT_EQ(rows[0].substr(2, 8), "VORKADEL");
    EXPECT_EQ(rows[0].substr(66, 12), MAKERS_NOTICE_SHORT);
    // Index 24 is text row 25. The numbers are right-aligned, four places after "Score:" and two
    // after "Schot:".
    EXPECT_EQ(rows[24].substr(2, 10), row.scoreField);
    EXPECT_EQ(rows[24].substr(69, 8), row.shotField);
  }
}

// Where the cross lies on each display: between the frame bars and off the target's box.
struct CrossArea {
  Display display;
  int firstRow, lastRow;  // pixel rows strictly between the bars
  int centreX, centreY;
  int targetHalfWidth, targetHalfHeight;  // a box safely round the target
};

class CrossOnDisplay : public ::testing::TestWithParam<CrossArea> {};

TEST_P(CrossOnDisplay, Has164Points) {
  const CrossArea area = GetParam();
  GameRig fixture(area.display);
  drawTargetScreen(fixture.pc, fixture.vars.startUp, fixture.vars.round);
  const ScreenImage image = fixture.screen();
  int lit = 0;
  for (int y = area.firstRow; y <= area.lastRow; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // The box includes its edges: for the CGA values it covers x 190 to 450 and y 55 to 145.
      const bool onTarget = std::abs(x - area.centreX) <= area.targetHalfWidth &&
                            std::abs(y - area.centreY) <= area.targetHalfHeight;
      if (!onTarget && image.pixel(x, y) == 1) ++lit;
    }
  }
  EXPECT_EQ(lit, 164);
}

TEST_P(CrossOnDisplay, MatchesGolden) {
  const CrossArea area = GetParam();
  GameRig fixture(area.display);
  drawTargetScreen(fixture.pc, fixture.vars.startUp, fixture.vars.round);
  const char* golden = area.display == Display::Cga ? "target_cga.png" : "target_hercules.png";
  EXPECT_TRUE(test::matchesGolden(fixture.screen(), golden));
}

INSTANTIATE_TEST_SUITE_P(
    Displays, CrossOnDisplay,
    ::testing::Values(CrossArea{Display::Cga, 13, 186, 320, 100, 130, 45},
                      CrossArea{Display::Hercules, 22, 325, 360, 174, 150, 80}),
    [](const auto& test) { return test.param.display == Display::Cga ? "Cga" : "Hercules"; });

// The card is told by the screen's mode, which the start-up chose, not by the aspect.
TEST(TargetRings, TheHerculesModeHasRingsOfItsOwn) {
  // Addresses are compared, so a copy of the table with equal values would not pass.
  EXPECT_EQ(&targetRingsFor(2), &CGA_RINGS);
  EXPECT_EQ(&targetRingsFor(3), &HERCULES_RINGS);
}

// The description's example at the Hercules aspect, and the rule behind it at any aspect: the
// three outer Hercules rings are flattened by 0.015, 0.01 and 0.005, every other ring is drawn
// at the aspect itself, and no ring is rounder than the one inside it.
TEST(TargetRings, HerculesOuterRingsAreFlatter) {
  const Single atHercules[3]{0.475f, 0.48f, 0.485f};
  for (std::size_t row = 0; row < 3; ++row) {
    EXPECT_NEAR(ringAspect(HERCULES_RINGS[row], 0.49f), atHercules[row], 1e-7) << row + 1;
  }
  for (const Single aspect : {0.301f, 0.49f, 0.6f, 1.0f}) {
    for (std::size_t row = 0; row < HERCULES_RINGS.size(); ++row) {
      SCOPED_TRACE(::testing::Message() << "aspect " << aspect << ", row " << row + 1);
      // Row 0 is the outermost ring. At aspect 0.6 the first three rows are expected at 0.585,
      // 0.59 and 0.595 and the rest at 0.6.
      const double flattenedBy = row < 3 ? 0.015 - 0.005 * static_cast<double>(row) : 0;
      EXPECT_NEAR(ringAspect(HERCULES_RINGS[row], aspect), aspect - flattenedBy, 1e-6);
      // This comparison is exact because a CGA ring must return the aspect untouched. The index
      // comes from the Hercules table, so the CGA table needs at least as many rows.
      EXPECT_EQ(ringAspect(CGA_RINGS[row], aspect), aspect);
      if (row + 1 < HERCULES_RINGS.size()) {
        EXPECT_LE(ringAspect(HERCULES_RINGS[row], aspect),
                  ringAspect(HERCULES_RINGS[row + 1], aspect));
      }
    }
  }
}

}  // namespace
}  // namespace vorkadel
