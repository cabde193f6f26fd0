#include "shooting/target_screen.h"

#include "game/clock_wait.h"
#include "game/field_frame.h"
#include "game/key_texts.h"
#include "game/texts.h"
#include "shooting/shot_scoring.h"

namespace vorkadel {

namespace {

constexpr std::int16_t CROSS_FIRST_RADIUS = 250;
constexpr std::int16_t CROSS_LAST_RADIUS = 490;
constexpr std::int16_t CROSS_STEP = 10;
// The vertical axis and the diagonals stop here, inside the frame bars.
constexpr std::int16_t CROSS_DIAGONAL_LAST_RADIUS = 430;
constexpr Single SHORT_TONE_TICKS = 0.2f;

// The cross's tone falls as it grows: 500 Hz at r = 250 down to 260 Hz.
constexpr std::int32_t fallingToneHz(std::int32_t r) {
  return 750 - r;
}

// The rings sound the falling tone at the value the cross loop left behind.
constexpr std::int32_t RING_TONE_HZ = fallingToneHz(CROSS_LAST_RADIUS + CROSS_STEP);

constexpr Single START_WAIT_S = 2.0f;
constexpr std::array<std::int32_t, 3> STARTING_TONES_HZ{750, 300, 750};
constexpr Single STARTING_TONE_TICKS = 2;

void printBottomFields(Pc& pc, const Round& round) {
  Screen& screen = pc.screen;
  screen.locateText(SCORE_ROW, SCORE_COLUMN, CURSOR_HIDDEN);
  screen.printFormatted(gameText(pc, TextId::TargetScore), round.totalScore);
  screen.locateText(SHOT_ROW, SHOT_COLUMN, CURSOR_HIDDEN);
  screen.printFormatted(gameText(pc, TextId::TargetShot), round.shotNumber);
}

void growCross(Pc& pc) {
  Screen& screen = pc.screen;
  for (std::int16_t r = CROSS_FIRST_RADIUS; r <= CROSS_LAST_RADIUS; r += CROSS_STEP) {
    const bool withDiagonals = r <= CROSS_DIAGONAL_LAST_RADIUS;
    screen.plotPoint(r, 0);
    screen.plotPoint(static_cast<std::int16_t>(-r), 0);
    if (withDiagonals) {
      screen.plotPoint(0, r);
      screen.plotPoint(0, static_cast<std::int16_t>(-r));
    }
    // No pause of its own: each step lasts as long as the tone queue makes playTone wait.
    pc.speaker.playTone(fallingToneHz(r), SHORT_TONE_TICKS);
    if (withDiagonals) {
      const auto minusR = static_cast<std::int16_t>(-r);
      screen.plotPoint(r, r);
      screen.plotPoint(r, minusR);
      screen.plotPoint(minusR, r);
      screen.plotPoint(minusR, minusR);
    }
  }
}

void drawTarget(Pc& pc, Single circleAspect) {
  Screen& screen = pc.screen;
  const TargetRings& rings = targetRingsFor(screen.mode());
  for (std::size_t row = 0; row < rings.size(); ++row) {
    const TargetRing& ring = rings[row];
    screen.drawCircle(ring.x, ring.y, ring.radius, ring.colour, ringAspect(ring, circleAspect));
    screen.floodFill(0, 0, ring.colour, ring.colour);
    if (row + 1 < rings.size()) pc.speaker.playTone(RING_TONE_HZ, SHORT_TONE_TICKS);
  }
}

}  // namespace

const TargetRings& targetRingsFor(std::int16_t screenMode) {
  return screenMode == HERCULES_MODE ? HERCULES_RINGS : CGA_RINGS;
}

Single ringAspect(const TargetRing& ring, Single circleAspect) {
  return toSingle(Extended{circleAspect} - Extended{ring.aspectReduction});
}

void drawTargetScreen(Pc& pc, const StartUpValues& startUp, Round& round) {
  pc.screen.clearScreen();
  drawFieldFrame(pc);
  printBottomFields(pc, round);
  growCross(pc);
  drawTarget(pc, startUp.circleAspect);

  // The one chance to abandon: only the first key waiting counts, any other is dropped.
  if (pc.keyboard.pollKey() == ESC_KEY) {
    round.shotNumber = ABORT_MARK;
    return;
  }
  waitClockSeconds(pc.clock, START_WAIT_S);
  for (const std::int32_t freq_hz : STARTING_TONES_HZ) {
    pc.speaker.playTone(freq_hz, STARTING_TONE_TICKS);
  }
}

}  // namespace vorkadel
