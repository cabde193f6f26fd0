#pragma once
// What follows the 25th shot: a pause of a second, the fanfare, a pause of three seconds, and
// every key typed meanwhile thrown away; an ESC among them still abandons the game.

#include "game/game_context.h"

namespace vorkadel {

void endGame(Pc& pc, Round& round);

}  // namespace vorkadel
