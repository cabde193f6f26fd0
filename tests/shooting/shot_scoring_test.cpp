/*
 * The scoring of a shot is tested in two layers: the pure rule that turns a fired position into
 * points, then the full shot on the virtual machine. The rule takes a distance from the centre,
 * decides from it whether the dot is nudged off a ring's edge, and scores the nudged position. The
 * full shot is observed through its side effects: text and pixels on the screen, the total, the
 * tone log, the elapsed virtual time and the keys left in the buffer. Each of those cases builds
 * its own rig, so no total, tone or key carries over.
 */
#include "shooting/shot_scoring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/video/screen_picture.h"
#include "shooting/target_screen.h"
#include "tests/support/game_rig.h"
#include "tests/support/virtual_time.h"

namespace vorkadel {
namespace {

using test::CLOCK_WAIT_SLACK_NS;
using test::ESC;
using test::GameRig;
using test::key;
using test::MS;
using test::secondsNs;

// One shot followed through the rule's stages. hitDistance is the distance from the centre plus
// 10, rounded: (6, 8) lies at 10 and gives 20. That calls for a move out, which shifts each
// coordinate that isn't zero by 3 away from the centre, to (9, 11), at 14.21 and worth 9 points. A
// move in shifts them towards it, as (0, 7) to (0, 4).
struct ScoringExample {
  DotPosition fired;
  std::int16_t hitDistance;
  RingEdgeMove move;
  DotPosition moved;
  double movedDistance;
  std::int16_t points;
};

// The worked examples of the scoring rule, and the edge cases beside them.
const ScoringExample EXAMPLES[]{
    {{0, 0}, 10, RingEdgeMove::None, {0, 0}, 0, 10},
    {{0, 7}, 17, RingEdgeMove::In, {0, 4}, 4, 10},
    {{6, 8}, 20, RingEdgeMove::Out, {9, 11}, 14.21, 9},
    {{30, 40}, 60, RingEdgeMove::Out, {33, 43}, 54.20, 7},
    {{100, 100}, 151, RingEdgeMove::None, {100, 100}, 141.42, 3},
    {{-120, 130}, 187, RingEdgeMove::None, {-120, 130}, 176.92, 1},
    {{160, 100}, 199, RingEdgeMove::In, {157, 97}, 184.55, 1},
    {{0, 190}, 200, RingEdgeMove::Out, {0, 193}, 193, 0},
    {{250, -250}, 364, RingEdgeMove::Out, {253, -253}, 357.80, 0},
    {{0, 10}, 20, RingEdgeMove::Out, {0, 13}, 13, 9},
    {{-10, 0}, 20, RingEdgeMove::Out, {-13, 0}, 13, 9},
    {{187, 0}, 197, RingEdgeMove::In, {184, 0}, 184, 1},
    {{0, -194}, 204, RingEdgeMove::Out, {0, -197}, 197, 0},
    {{0, 185}, 195, RingEdgeMove::None, {0, 185}, 185, 1},
};

// Each stage is fed the result the code gave for the one before, so the first failing line in a
// row's trace shows where the rule went astray.
TEST(ScoringRule, WorkedExamples) {
  for (const ScoringExample& row : EXAMPLES) {
    SCOPED_TRACE(::testing::Message() << "fired at (" << row.fired.x << ", " << row.fired.y << ")");
    const std::int16_t hitDistance = hitDistanceOf(row.fired);
    EXPECT_EQ(hitDistance, row.hitDistance);
    const RingEdgeMove move = ringEdgeMove(hitDistance);
    EXPECT_EQ(move, row.move);
    const DotPosition moved = movedDot(row.fired, move);
    EXPECT_EQ(moved, row.moved) << "moved to (" << moved.x << ", " << moved.y << ")";
    // The table gives these distances to two decimals, hence the tolerance of half a hundredth.
    EXPECT_NEAR(distanceFromCentre(moved).toDouble(), row.movedDistance, 0.005);
    EXPECT_EQ(pointsAt(moved), row.points);
  }
}

// Points by the fired distance taken to the nearest integer: 10 below 10, then one less per
// band of 20, nothing from 190 on.
int pointsByDistanceTable(long distance) {
  // Needed as a case of its own: integer division truncates towards zero, so a distance of 9 would
  // give 9 - (-1) / 20 = 9 points instead of 10.
  if (distance < 10) return 10;
  // 29 still gives 9 and 30 gives 8; 189 gives 1 and 190 gives 0. In the corners the difference
  // goes negative, as at 354, where 9 - 17 is -8, and the maximum holds it at 0.
  return static_cast<int>(std::max(0L, 9 - (distance - 10) / 20));
}

// The table works on the fired distance while the code scores the moved dot, so this proves that
// the nudge never carries a dot into another band than its rounded distance belongs to. For
// example (7, 7) lies at 9.90, counts as 10 and must score 9.
TEST(ScoringRule, EveryReachablePositionScoresAsTheDistanceTableSays) {
  for (int x = -250; x <= 250; ++x) {
    for (int y = -250; y <= 250; ++y) {
      const DotPosition fired{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
      const DotPosition moved = movedDot(fired, ringEdgeMove(hitDistanceOf(fired)));
      const long distance = std::lround(std::sqrt(double(x) * x + double(y) * y));
      ASSERT_EQ(pointsAt(moved), pointsByDistanceTable(distance)) << "(" << x << ", " << y << ")";
    }
  }
}

// The field as the shot finds it: the target screen, and the dot fired at (x, y).
void fireAt(GameRig& fixture, DotPosition dot) {
  fixture.vars.aimDot.dotX = dot.x;
  fixture.vars.aimDot.dotY = dot.y;
  // The image starts 2 units left of the dot's position. It must be on the screen before scoring,
  // since it is drawn by XOR and putting it at the same place again is what removes it.
  fixture.pc.screen.putImageXor(static_cast<std::int16_t>(dot.x - 2), dot.y,
                                fixture.vars.startUp.dotSprite);
}

TEST(ScoreShot, ShowsThePointsForAWhileAndAddsThemUp) {
  struct Row {
    DotPosition fired;
    std::int16_t totalBefore, totalAfter;
    const char* shown;  // from column 36 of row 21 during the wait
    const char* scoreField;
  };
  // The rows cover the singular "Punt", padded so that the text keeps its nine columns, a shot
  // worth nothing that leaves the total alone, and totals of two and three digits, right-aligned
  // in the score field.
  const Row rows[]{
      {{0, 0}, 0, 10, "10 Punten", "Score:  10"},
      {{-120, 130}, 41, 42, " 1 Punt  ", "Score:  42"},
      {{160, 100}, 100, 101, " 1 Punt  ", "Score: 101"},
      {{0, 190}, 240, 240, " 0 Punten", "Score: 240"},
      {{100, 100}, 7, 10, " 3 Punten", "Score:  10"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    GameRig fixture;
    fixture.vars.round.totalScore = row.totalBefore;
    fireAt(fixture, row.fired);
    std::string shown;
    // scoreShot returns only after the text has been wiped, so the screen has to be read from
    // within the wait: 400 ms falls inside its 0.7 s. Row 21 and column 36 count from 1, the
    // indices 20 and 35 from 0.
    fixture.vm.scheduleAction(fixture.now_ns() + 400 * MS,
                              [&] { shown = textRows(fixture.screen())[20].substr(35, 9); });
    const std::int64_t start_ns = fixture.now_ns();
    scoreShot(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot, fixture.vars.round);
    EXPECT_EQ(shown, row.shown);
    // 0.7 s within the clock's step, and the one poll of an empty buffer after it.
    const std::int64_t took_ns = fixture.now_ns() - start_ns;
    EXPECT_GT(took_ns, secondsNs(0.7) - CLOCK_WAIT_SLACK_NS);
    EXPECT_LE(took_ns, secondsNs(0.7) + CLOCK_WAIT_SLACK_NS + 2 * MS);
    EXPECT_EQ(fixture.vars.round.totalScore, row.totalAfter);
    const std::vector<std::string> rowsAfter = textRows(fixture.screen());
    // One column wider to the left than the text read during the wait, so a leftover beside it
    // would show too.
    EXPECT_EQ(rowsAfter[20].substr(34, 10), std::string(10, ' '));
    EXPECT_EQ(rowsAfter[24].substr(2, 10), row.scoreField);
    ASSERT_EQ(fixture.vm.toneLog().size(), 1u);
    EXPECT_EQ(fixture.vm.toneLog()[0].freq_hz, 100);
    // 33 periods at 100 Hz last 0.33 s, less than half of the wait.
    EXPECT_EQ(fixture.vm.toneLog()[0].periods, 33);
  }
}

TEST(ScoreShot, LeavesTheFieldAsItWasApartFromTheMovedDotAndTheScore) {
  GameRig fixture;
  drawTargetScreen(fixture.pc, fixture.vars.startUp, fixture.vars.round);
  const ScreenImage field = fixture.screen();
  fireAt(fixture, {6, 8});
  scoreShot(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot, fixture.vars.round);
  EXPECT_EQ(fixture.vars.aimDot.dotX, 9);
  EXPECT_EQ(fixture.vars.aimDot.dotY, 11);
  // Taking the dot away where it was moved to must give back the field, the cross's axis
  // under the points text included; only the score field on row 25 has changed.
  fixture.pc.screen.putImageXor(7, 11, fixture.vars.startUp.dotSprite);
  const ScreenImage after = fixture.screen();
  // Text rows are 8 pixels high, so row 25, which holds the score, starts at y 192 and the
  // comparison stops just above it.
  const int scoreRowTop = 24 * 8;
  int differing = 0;
  for (int y = 0; y < scoreRowTop; ++y) {
    for (int x = 0; x < after.width; ++x) differing += after.pixel(x, y) != field.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
}

TEST(ScoreShot, OnlyTheFirstKeyAfterTheWaitCanAbandon) {
  struct Row {
    const char* name;
    std::int16_t shotNumber;
    std::vector<PcKey> typed;  // during the wait
    std::int16_t expected;
    std::string leftWaiting;
  };
  // A single key is taken from the buffer after the wait. With a letter in front, that letter is
  // used up, the round goes on and the ESC stays for the next reader.
  const std::vector<Row> rows{
      {"no key", 3, {}, 3, ""},
      {"ESC", 3, {ESC}, ABORT_MARK, ""},
      {"a letter, then ESC", 3, {key('q'), ESC}, 3, "\x1b"},
      {"SPACE", 3, {test::SPACE}, 3, ""},
      {"ESC on the last shot", 25, {ESC}, ABORT_MARK, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameRig fixture;
    fixture.vars.round.shotNumber = row.shotNumber;
    fixture.vars.round.totalScore = 5;
    fireAt(fixture, {0, 0});
    // All keys of a row get the same moment, 300 ms in, and are expected to queue in the order
    // given here.
    for (PcKey typed : row.typed) fixture.vm.scheduleKey(fixture.now_ns() + 300 * MS, typed);
    scoreShot(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot, fixture.vars.round);
    EXPECT_EQ(fixture.vars.round.shotNumber, row.expected);
    EXPECT_EQ(fixture.vars.round.totalScore, 15) << "the points count before the ESC check";
    // This poll takes the next key still in the buffer, and gives an empty string when scoreShot
    // left none.
    EXPECT_EQ(fixture.pc.keyboard.pollKey(), row.leftWaiting);
  }
}

}  // namespace
}  // namespace vorkadel
