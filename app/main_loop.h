#pragma once
// The program's spine: the start-up once, then pass after pass of title menu, game and high
// scores. It leaves only through ProgramEnd or ProgramRestart, thrown by the steps it calls.

#include "game/game_context.h"

namespace vorkadel {

inline constexpr std::int16_t SHOTS_PER_GAME = 25;
// The highest total a game can make: every shot in the bullseye.
std::int32_t highestGameTotal();

[[noreturn]] void runVorkadel(Game& game);
// The same with the program-wide variables of this start of the program, fresh.
[[noreturn]] void runVorkadel(Pc& pc);

}  // namespace vorkadel
