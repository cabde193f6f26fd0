#pragma once
// The playing field of a game: frame, texts, the dotted cross, the ten-ring target, the one
// chance to abandon with ESC, the two-second wait and the starting tones.

#include <array>
#include <cstdint>

#include "game/game_context.h"

namespace vorkadel {

struct TargetRing {
  std::int16_t x = 0;
  std::int16_t y = 0;
  Single radius = 0;
  std::int16_t colour = 0;
  // Taken off circleAspect at run time, in single precision.
  Single aspectReduction = 0;
};

using TargetRings = std::array<TargetRing, 10>;

// Drawing order, outermost first; each circle is filled from (0, 0) in its own colour.
inline constexpr TargetRings CGA_RINGS{{
    {0, 0, 190, 1, 0},
    {0, 0, 170, 0, 0},
    {0, 0, 150, 1, 0},
    {0, 0, 130, 0, 0},
    {0, 0, 110, 1, 0},
    {0, 0, 90, 0, 0},
    {0, 0, 70, 1, 0},
    {0, 0, 50, 0, 0},
    {0, 0, 30, 1, 0},
    {0, 0, 10, 0, 0},
}};

// The Hercules pixels lie differently: the target sits 2 right and 3 down, one unit smaller,
// and the three outer rings are drawn a little flatter.
inline constexpr TargetRings HERCULES_RINGS{{
    {2, 3, 189, 1, 0.015f},
    {2, 3, 169, 0, 0.01f},
    {2, 3, 149, 1, 0.005f},
    {2, 3, 129, 0, 0},
    {2, 3, 109, 1, 0},
    {2, 3, 89, 0, 0},
    {2, 3, 69, 1, 0},
    {2, 3, 49, 0, 0},
    {2, 3, 29, 1, 0},
    {2, 3, 9, 0, 0},
}};

// The Hercules card's pixels need rings of their own: the screen's mode says which card it is.
inline constexpr std::int16_t HERCULES_MODE = 3;
const TargetRings& targetRingsFor(std::int16_t screenMode);
// The aspect passed to drawCircle for the ring.
Single ringAspect(const TargetRing& ring, Single circleAspect);

// Leaves shotNumber unchanged, or ABORT_MARK when ESC was the first key waiting at the end of
// the drawing.
void drawTargetScreen(Pc& pc, const StartUpValues& startUp, Round& round);

}  // namespace vorkadel
