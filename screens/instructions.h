#pragma once

#include "game/game_context.h"

namespace vorkadel {

// The rules of the game, in Dutch, until ESC; every other key beeps.
void showInstructions(Pc& pc);

}  // namespace vorkadel
