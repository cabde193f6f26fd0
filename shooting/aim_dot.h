#pragma once
// The aim dot: a random start on the target, then steps that bounce off the walls of the
// square from -250 to 250 and change the velocity by one unit at random, until SPACE or ESC.

#include <cstdint>

#include "game/game_context.h"

namespace vorkadel {

inline constexpr std::int16_t AIM_WALL = 250;
inline constexpr std::int16_t AIM_MAX_SPEED = 10;

// One axis of the dot: its position and its velocity in world units per step.
struct AxisMotion {
  std::int16_t position = 0;
  std::int16_t velocity = 0;
  friend bool operator==(const AxisMotion&, const AxisMotion&) = default;
};

// Moves one step along the axis; an overshoot beyond a wall is reflected back inside it and
// reverses the velocity. Exactly on the wall is no bounce.
AxisMotion movedAlongAxis(AxisMotion axis);
// One unit faster for a random value above 0.5, one slower otherwise, kept within +-10.
std::int16_t changedVelocity(std::int16_t velocity, Single random);

// Draws the dot's image at the position by exclusive or: a second call at the same position
// erases it.
void putDot(Pc& pc, const StartUpValues& startUp, std::int16_t x, std::int16_t y);

// Places the dot at random within -240..240 with a velocity of 0..10 per axis, and draws it.
void startAimDot(Pc& pc, const StartUpValues& startUp, AimDot& dot);
// Returns after SPACE (the dot stays where it is) or ESC (shotNumber = ABORT_MARK). Keys
// waiting when it starts are drained, so at least one step is made before a shot.
void runAimLoop(Pc& pc, const StartUpValues& startUp, AimDot& dot, Round& round);

}  // namespace vorkadel
