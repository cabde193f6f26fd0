#pragma once

#include "game/game_context.h"

namespace vorkadel {

// Throws away every key typed before the screen was complete.
void emptyKeyboard(Game& game);
// The short low beep that answers a key the screen does not accept: 200 Hz for 2 ticks.
void beepRejectedKey(Game& game);
// Empties the keyboard, then waits for ESC, beeping at every other key.
void waitForEscape(Game& game);

}  // namespace vorkadel
