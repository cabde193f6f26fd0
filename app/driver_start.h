#pragma once
// The start-up without a graphics mode: run the Hercules driver and start afresh, or end with
// a message on the text screen.

#include "game/game_context.h"

namespace vorkadel {

// Set just before the fresh start that follows the driver, so that the fresh start can tell a
// Hercules mode the driver did not bring apart from one it was never given the chance to.
inline constexpr const char* DRIVER_STARTED_VARIABLE = "VORKADEL_DRIVER_STARTED";

// Whether the previous start ran the driver; the mark is taken away, so it speaks of one
// start only.
bool takeDriverStartedMark();

// With the start-up error capture on and neither mode available: checks for the driver and
// the own executable, runs the driver and starts the program afresh, or shows message A, B
// or C and ends the program. After a start that already ran the driver it shows message C
// instead of running it again, so a driver that does not help cannot restart us forever.
[[noreturn]] void startWithHerculesDriver(Pc& pc, std::int16_t& lastError, bool driverRanBefore);

}  // namespace vorkadel
