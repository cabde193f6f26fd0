#pragma once
// The start-up without a graphics mode: run the Hercules driver and start afresh, or end with
// a message on the text screen.

#include "game/game_context.h"

namespace vorkadel {

// With the start-up error capture on and neither mode available: checks for the driver and
// the own executable, runs the driver and starts the program afresh, or shows message A, B
// or C and ends the program. After a start that already ran the driver (the machine tells)
// it shows message C instead of running it again, so a driver that does not help cannot
// restart us forever.
[[noreturn]] void startWithHerculesDriver(Pc& pc, std::int16_t& lastError);

}  // namespace vorkadel
