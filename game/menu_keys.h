#pragma once

#include "game/game_context.h"

namespace vorkadel {

// Throws away every key typed before the screen was complete.
void emptyKeyboard(Pc& pc);
// The short low beep that answers a key the screen does not accept: 200 Hz for 2 ticks.
void beepRejectedKey(Pc& pc);
// Empties the keyboard, then waits for ESC, beeping at every other key.
void waitForEscape(Pc& pc);

}  // namespace vorkadel
