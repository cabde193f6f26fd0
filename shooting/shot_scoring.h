#pragma once
// Scoring a fired shot: the shot tone, the nudge away from a ring's edge, the points shown for
// 0.7 s, the total, and the ESC check.

#include <cstdint>

#include "game/game_context.h"

namespace vorkadel {

struct DotPosition {
  std::int16_t x = 0;
  std::int16_t y = 0;
  friend bool operator==(const DotPosition&, const DotPosition&) = default;
};

enum class RingEdgeMove { None, Out, In };

// Where a shot's points ("## Punten"), the running total ("Score:####") and the shot's number
// ("Schot:##") are printed.
inline constexpr std::int16_t POINTS_ROW = 21;
inline constexpr std::int16_t POINTS_COLUMN = 36;
inline constexpr std::int16_t SCORE_ROW = 25;
inline constexpr std::int16_t SCORE_COLUMN = 3;
inline constexpr std::int16_t SHOT_ROW = 25;
inline constexpr std::int16_t SHOT_COLUMN = 70;

// The distance from the centre, in extended precision.
Extended distanceFromCentre(DotPosition dot);
// The distance plus 10, to the nearest integer: its remainder by 20 says how near a ring's
// edge (radii 10, 30, ..., 190, and on beyond the target) the dot lies.
std::int16_t hitDistanceOf(DotPosition dot);
// Out when the distance is a ring's radius or up to 4 beyond it, In when up to 4 below it.
RingEdgeMove ringEdgeMove(std::int16_t hitDistance);
// 3 units out or in on each axis whose coordinate is not 0.
DotPosition movedDot(DotPosition dot, RingEdgeMove move);
// 10 for the bullseye, one less per ring outward, 0 beyond the target.
std::int16_t pointsAt(DotPosition dot);

void scoreShot(Pc& pc, const StartUpValues& startUp, AimDot& dot, Round& round);

}  // namespace vorkadel
