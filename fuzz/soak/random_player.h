#pragma once
// A player for the soak: plays whole games on the virtual machine by looking at the screen,
// with random keys at random moments: stray keys at every screen, now and then ESC in the
// middle of a game, names of any length typed with the editor's keys and bytes 128 to 255.

#include <random>

#include "platform/headless/virtual_machine.h"

namespace vorkadel {

struct SoakTally {
  int gamesStarted = 0;
  int gamesAbandoned = 0;   // ESC during a game
  int highScoreVisits = 0;  // games played to the end, up to the high-score screen
  int namesTyped = 0;
};

// Plays until `games` games have reached the high-score screen (or were abandoned), then
// chooses 9 in the menu.
void playRandomly(VirtualMachine& machine, std::mt19937_64& random, int games, SoakTally& tally);

}  // namespace vorkadel
