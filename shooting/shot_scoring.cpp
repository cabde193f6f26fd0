/*
 * Turns the aim dot's resting place into points. scoreShot sounds the tone, then measures the
 * dot's distance from the centre and shifts a dot lying close to a ring's edge, so that the
 * picture leaves no doubt about the ring. The points come from the shifted place, are shown
 * briefly and go into the round's total. An ESC found at the end marks the round as abandoned
 * through shotNumber.
 */
#include "shooting/shot_scoring.h"

#include "game/clock_wait.h"
#include "game/key_texts.h"
#include "game/texts.h"
#include "shooting/aim_dot.h"

namespace vorkadel {

namespace {

constexpr std::int32_t SHOT_TONE_HZ = 100;
constexpr Single SHOT_TONE_TICKS = 1;
constexpr std::int16_t RING_SPACING = 20;
constexpr std::int16_t EDGE_MARGIN = 5;
constexpr std::int16_t NUDGE = 3;
constexpr Single POINTS_SHOWN_S = 0.7f;

// The lower half of the cross's vertical axis, which the points text covers.
constexpr std::int16_t AXIS_FIRST_Y = 250;
constexpr std::int16_t AXIS_LAST_Y = 430;
constexpr std::int16_t AXIS_STEP = 10;

constexpr std::int16_t sign(std::int16_t value) {
  return value > 0 ? 1 : (value < 0 ? -1 : 0);
}

// Erases the dot, moves it off the ring's edge, and draws it again.
void nudgeDot(Pc& pc, const StartUpValues& startUp, AimDot& dot, RingEdgeMove move) {
  if (move == RingEdgeMove::None) return;
  // Drawing by XOR erases only at the old coordinates, so this comes before they change.
  putDot(pc, startUp, dot.dotX, dot.dotY);
  const DotPosition moved = movedDot({dot.dotX, dot.dotY}, move);
  dot.dotX = moved.x;
  dot.dotY = moved.y;
  putDot(pc, startUp, dot.dotX, dot.dotY);
}

void showPoints(Pc& pc, std::int16_t points) {
  Screen& screen = pc.screen;
  screen.locateText(POINTS_ROW, POINTS_COLUMN, CURSOR_HIDDEN);
  screen.printFormatted(gameText(pc, points == 1 ? TextId::TargetOnePoint : TextId::TargetPoints),
                        points);
  waitClockSeconds(pc.clock, POINTS_SHOWN_S);
  // Starting one column further left, the ten blanks clear columns 35 to 44.
  screen.locateText(POINTS_ROW, POINTS_COLUMN - 1, CURSOR_HIDDEN);
  screen.printText("          ", false);
  // The text covered part of the cross's lower axis: plot all of that half again.
  for (std::int16_t y = AXIS_FIRST_Y; y <= AXIS_LAST_Y; y += AXIS_STEP) screen.plotPoint(0, y);
}

}  // namespace

Extended distanceFromCentre(DotPosition dot) {
  const Extended x = dot.x;
  const Extended y = dot.y;
  return sqrt(x * x + y * y);
}

std::int16_t hitDistanceOf(DotPosition dot) {
  return toInt16(distanceFromCentre(dot) + 10);
}

RingEdgeMove ringEdgeMove(std::int16_t hitDistance) {
  // The distance is never negative, so this is 0 to 19: 40 gives 0 (Out), 37 gives 17 (In), 35
  // gives 15 (None).
  const int remainder = hitDistance % RING_SPACING;
  if (remainder < EDGE_MARGIN) return RingEdgeMove::Out;
  if (remainder > RING_SPACING - EDGE_MARGIN) return RingEdgeMove::In;
  return RingEdgeMove::None;
}

DotPosition movedDot(DotPosition dot, RingEdgeMove move) {
  const int direction = move == RingEdgeMove::Out ? 1 : (move == RingEdgeMove::In ? -1 : 0);
  return {static_cast<std::int16_t>(dot.x + direction * NUDGE * sign(dot.x)),
          static_cast<std::int16_t>(dot.y + direction * NUDGE * sign(dot.y))};
}

std::int16_t pointsAt(DotPosition dot) {
  // At distance 34.2, 43.7 / 20 floors to 2, which gives 8 points; from 210.5 on the result is
  // negative and becomes 0.
  const std::int16_t points =
      toInt16(10 - floorOf((distanceFromCentre(dot) + Extended{9.5}) / RING_SPACING));
  return points < 0 ? std::int16_t{0} : points;
}

void scoreShot(Pc& pc, const StartUpValues& startUp, AimDot& dot, Round& round) {
  pc.speaker.playTone(SHOT_TONE_HZ, SHOT_TONE_TICKS);
  nudgeDot(pc, startUp, dot, ringEdgeMove(hitDistanceOf({dot.dotX, dot.dotY})));
  // Read after the nudge, which can change the score: (18, 24) at distance 30 would give 9, but
  // moved out to (21, 27) it gives 8.
  const std::int16_t shotPoints = pointsAt({dot.dotX, dot.dotY});
  showPoints(pc, shotPoints);

  round.totalScore = static_cast<std::int16_t>(round.totalScore + shotPoints);
  pc.screen.locateText(SCORE_ROW, SCORE_COLUMN, CURSOR_HIDDEN);
  pc.screen.printFormatted(gameText(pc, TextId::TargetScore), round.totalScore);

  // Only the first waiting key is looked at; the next aim loop drains the rest.
  if (pc.keyboard.pollKey() == ESC_KEY) round.shotNumber = ABORT_MARK;
}

}  // namespace vorkadel
