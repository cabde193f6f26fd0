#include "shooting/aim_dot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/support/game_rig.h"
#include "tests/support/virtual_time.h"

namespace vorkadel {
namespace {

using test::ESC;
using test::GameRig;
using test::key;
using test::MS;
using test::SPACE;

TEST(AimDotAxis, MovesAndBouncesOffTheWalls) {
  struct Row {
    AxisMotion before, after;
  };
  const Row rows[]{
      {{0, 5}, {5, 5}},           {{245, 10}, {245, -10}}, {{240, 10}, {250, 10}},
      {{250, 1}, {249, -1}},      {{250, 0}, {250, 0}},    {{-245, -10}, {-245, 10}},
      {{-240, -10}, {-250, -10}}, {{-250, -3}, {-247, 3}}, {{100, -10}, {90, -10}},
  };
  for (const Row& row : rows) {
    const AxisMotion after = movedAlongAxis(row.before);
    EXPECT_EQ(after, row.after) << "from " << row.before.position << " at " << row.before.velocity
                                << " came " << after.position << " at " << after.velocity;
  }
}

TEST(AimDotAxis, NeverLeavesTheSquare) {
  for (int position = -AIM_WALL; position <= AIM_WALL; ++position) {
    for (int velocity = -AIM_MAX_SPEED; velocity <= AIM_MAX_SPEED; ++velocity) {
      const AxisMotion after = movedAlongAxis(
          {static_cast<std::int16_t>(position), static_cast<std::int16_t>(velocity)});
      ASSERT_LE(std::abs(after.position), AIM_WALL) << position << " at " << velocity;
      ASSERT_EQ(std::abs(after.velocity), std::abs(velocity)) << position << " at " << velocity;
    }
  }
}

TEST(AimDotVelocity, ChangesByOneUnitWithinTheLimit) {
  struct Row {
    std::int16_t velocity;
    Single random;
    std::int16_t expected;
  };
  const Row rows[]{
      {0, 0.5f, -1},                       // exactly 0.5 slows down
      {0, std::nextafter(0.5f, 1.0f), 1},  // just above speeds up
      {0, 0.0f, -1},
      {10, 0.9f, 10},  // 11 clamped back
      {9, 0.9f, 10},
      {-10, 0.1f, -10},  // -11 clamped back
      {-10, 0.7f, -9},
      {-9, 0.2f, -10},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(changedVelocity(row.velocity, row.random), row.expected)
        << row.velocity << " with " << row.random;
  }
}

TEST(StartAimDot, DrawsFourRandomValuesInOrderAndShowsTheDot) {
  GameRig fixture;
  startAimDot(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot);
  // The first four values after a start: 0.7055475, 0.5334240, 0.5795186, 0.2895625.
  EXPECT_EQ(fixture.vars.aimDot.dotX, 99);  // 98.66
  EXPECT_EQ(fixture.vars.aimDot.dotY, 16);  // 16.04
  EXPECT_EQ(fixture.vars.aimDot.dotVX, 6);  // 5.80
  EXPECT_EQ(fixture.vars.aimDot.dotVY, 3);  // 2.90
  // The dot's image goes 2 units left of the position: putting it there again clears it.
  fixture.pc.screen.putImageXor(97, 16, fixture.vars.startUp.dotSprite);
  const ScreenImage image = fixture.screen();
  EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), 1), 0);
}

struct LoopCase {
  const char* name;
  std::vector<PcKey> waiting;  // in the buffer when the loop starts
  std::int64_t laterAt_ns;     // after the loop has started
  std::vector<PcKey> later;
  bool abandoned;
  bool stepsMade;
};

TEST(RunAimLoop, DrainsWaitingKeysThenReadsOneKeyPerStep) {
  const std::vector<LoopCase> cases{
      {"SPACE waiting is drained", {SPACE}, 20 * MS, {SPACE}, false, true},
      {"ESC behind other keys abandons at once",
       {key('a'), SPACE, ESC},
       20 * MS,
       {SPACE},
       true,
       false},
      {"SPACE during the steps fires", {}, 20 * MS, {SPACE}, false, true},
      {"ESC during the steps abandons", {}, 20 * MS, {ESC}, true, true},
      {"special keys neither fire nor abandon",
       {},
       20 * MS,
       {PcKey::special(scan::HOME), PcKey::special(scan::INSERT), SPACE},
       false,
       true},
      {"ESC behind a letter during the steps", {}, 20 * MS, {key('x'), ESC}, true, true},
  };
  for (const LoopCase& row : cases) {
    SCOPED_TRACE(row.name);
    GameRig fixture;
    fixture.vars.round.shotNumber = 7;
    startAimDot(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot);
    for (PcKey typed : row.waiting) fixture.typeAfter(0, {typed});
    for (PcKey typed : row.later) fixture.vm.scheduleKey(fixture.now_ns() + row.laterAt_ns, typed);
    const RandomGenerator before = fixture.pc.random;
    runAimLoop(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot, fixture.vars.round);
    EXPECT_EQ(fixture.vars.round.shotNumber, row.abandoned ? ABORT_MARK : 7);
    const int drawn = test::randomValuesDrawnSince(before, fixture.pc.random);
    EXPECT_EQ(drawn > 0, row.stepsMade) << drawn << " random values drawn";
    EXPECT_EQ(drawn % 2, 0) << "two random values per step";
  }
}

TEST(RunAimLoop, OneStepMovesThenChangesVelocityXBeforeY) {
  GameRig fixture;
  startAimDot(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot);  // (99, 16) at (6, 3)
  // Typed while the draining finds the buffer empty: read after the first step.
  fixture.typeAfter(1 * MS, {SPACE});
  runAimLoop(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot, fixture.vars.round);
  // The step's random values are the 5th and 6th: 0.3019480 slows x, 0.7747401 speeds y.
  EXPECT_EQ(fixture.vars.aimDot.prevDotX, 99);
  EXPECT_EQ(fixture.vars.aimDot.prevDotY, 16);
  EXPECT_EQ(fixture.vars.aimDot.dotX, 105);
  EXPECT_EQ(fixture.vars.aimDot.dotY, 19);
  EXPECT_EQ(fixture.vars.aimDot.dotVX, 5);
  EXPECT_EQ(fixture.vars.aimDot.dotVY, 4);
}

// At the walls the change works on the velocity the bounce has already reversed, so the limit
// holds it at 10: changed first, it would have come back as 9.
TEST(RunAimLoop, TheBounceComesBeforeTheRandomChange) {
  GameRig fixture;
  startAimDot(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot);
  fixture.vars.aimDot.dotX = 245;
  fixture.vars.aimDot.dotVX = 10;
  fixture.vars.aimDot.dotY = -245;
  fixture.vars.aimDot.dotVY = -10;
  fixture.typeAfter(1 * MS, {SPACE});
  runAimLoop(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot, fixture.vars.round);
  // 0.3019480 slows x, 0.7747401 speeds y.
  EXPECT_EQ(fixture.vars.aimDot.dotX, 245);
  EXPECT_EQ(fixture.vars.aimDot.dotY, -245);
  EXPECT_EQ(fixture.vars.aimDot.dotVX, -10);
  EXPECT_EQ(fixture.vars.aimDot.dotVY, 10);
}

// Returns the number of steps made until a SPACE typed 20 ms in, behind the other keys.
int stepsUntilSpace(std::initializer_list<PcKey> before) {
  GameRig fixture;
  startAimDot(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot);
  fixture.typeAfter(20 * MS, before);
  fixture.typeAfter(20 * MS, {SPACE});
  const RandomGenerator start = fixture.pc.random;
  runAimLoop(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot, fixture.vars.round);
  return test::randomValuesDrawnSince(start, fixture.pc.random) / 2;
}

TEST(RunAimLoop, SpaceBehindTwoKeysFiresTwoStepsLater) {
  const int alone = stepsUntilSpace({});
  EXPECT_GT(alone, 1);
  EXPECT_EQ(stepsUntilSpace({key('a'), PcKey::special(scan::LEFT)}), alone + 2);
}

TEST(RunAimLoop, LeavesOnlyTheDotAtItsLastPlaceOverAnyBackground) {
  GameRig fixture;
  Screen& screen = fixture.pc.screen;
  // A background the dot passes over: the cross points and a lit band.
  screen.drawLine(-300, -40, 300, 40, 1, -1, 2);
  for (std::int16_t r = 0; r <= 250; r += 10) screen.plotPoint(r, 0);
  const ScreenImage background = fixture.screen();
  startAimDot(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot);
  fixture.typeAfter(300 * MS, {SPACE});
  runAimLoop(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot, fixture.vars.round);
  EXPECT_LE(std::abs(fixture.vars.aimDot.dotX), AIM_WALL);
  EXPECT_LE(std::abs(fixture.vars.aimDot.dotY), AIM_WALL);
  EXPECT_LE(std::abs(fixture.vars.aimDot.dotVX), AIM_MAX_SPEED);
  EXPECT_LE(std::abs(fixture.vars.aimDot.dotVY), AIM_MAX_SPEED);
  const ScreenImage withDot = fixture.screen();
  EXPECT_NE(withDot.pixels, background.pixels);
  screen.putImageXor(static_cast<std::int16_t>(fixture.vars.aimDot.dotX - 2),
                     fixture.vars.aimDot.dotY, fixture.vars.startUp.dotSprite);
  EXPECT_EQ(fixture.screen().pixels, background.pixels);
}

TEST(RunAimLoop, WaitsDelayCountPassesPerStep) {
  // On the virtual machine a pass costs 1 us, so a step's virtual length shows the count.
  struct Row {
    std::int32_t delayCount;
    std::int64_t busy_ns;
  };
  for (const Row& row : {Row{-8, 0}, Row{0, 0}, Row{2000, 2 * MS}}) {
    SCOPED_TRACE(row.delayCount);
    GameRig fixture;
    fixture.vars.startUp.delayCount = row.delayCount;
    startAimDot(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot);
    fixture.typeAfter(100 * MS, {SPACE});
    const RandomGenerator start = fixture.pc.random;
    runAimLoop(fixture.pc, fixture.vars.startUp, fixture.vars.aimDot, fixture.vars.round);
    const int steps = test::randomValuesDrawnSince(start, fixture.pc.random) / 2;
    // A step also polls the keyboard once: 1 ms when nothing waits.
    const std::int64_t step_ns = 1 * MS + row.busy_ns;
    EXPECT_NEAR(steps, static_cast<double>(100 * MS / step_ns), 2);
  }
}

}  // namespace
}  // namespace vorkadel
