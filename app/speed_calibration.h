#pragma once
// The speed calibration: how long the machine takes for the calibration's counting loop, and
// the aim dot's busy-loop length derived from it.

#include <cstdint>

#include "game/game_context.h"
#include "platform/core/counting_loop.h"
#include "platform/core/numbers.h"

namespace vorkadel {

// The calibration loop's length: 10000 x speedFactor, halves to even (11500 for Hercules).
std::int32_t calibrationLoopLength(Single speedFactor);

// Seconds that `increments` passes of the counting loop take. The PC clock's 1/18.2 s steps
// read 0 for a loop this short on any machine of today, so the loop is timed on the precise
// stopwatch, doubled until one run lasts long enough to stand well above its resolution; the
// median of a few runs of that length counts.
Extended measureCountingSeconds(CountingLoop& loop, std::int32_t increments);

// delayCount = (0.016 - e / 4.5) / (1.1 x e) x 1000 with e = measured / 10 in single precision;
// the constants are singles, the intermediates extended, the result halves to even. A time of
// 0 (or a result beyond 32 bits) saturates instead of dividing by zero.
std::int32_t delayCountFor(Extended measured_s);

// Sets delayCount for the mode chosen (speedFactor set), and the counting loop's time of one
// pass that the aim dot's wait goes by.
void calibrateSpeed(CountingLoop& countingLoop, StartUpValues& startUp);

}  // namespace vorkadel
