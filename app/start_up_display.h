#pragma once
// The display start-up: the graphics mode, the world window, the speed calibration and the
// aim dot's image, once per start of the program.

#include "game/game_context.h"

namespace vorkadel {

inline constexpr Single CGA_SPEED_FACTOR = 1.0f;
inline constexpr Single HERCULES_SPEED_FACTOR = 1.15f;
inline constexpr Single CGA_CIRCLE_ASPECT = 0.301f;
inline constexpr Single HERCULES_CIRCLE_ASPECT = 0.49f;

// Returns with mode 2 (CGA) or 3 (Hercules) on, the world window set and speedFactor,
// circleAspect, delayCount and dotSprite set; without a graphics mode it starts the program
// afresh or ends it, and does not return.
void startUpDisplay(Pc& pc, StartUpValues& startUp, std::int16_t& lastError);

}  // namespace vorkadel
