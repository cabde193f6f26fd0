#pragma once
// Two games that save one table: the later save places its own entries into the table it finds
// in the file, by the game's ranking rule, instead of writing its own over the other's.

#include <cstdint>

#include "game/game_context.h"

namespace vorkadel {

// What a visit of the high-score screen did to the table it loaded.
struct VisitOfTable {
  HighScoreTable loaded{};  // as the load read it
  HighScoreTable shown{};   // ranked and named, as the screen shows it
  std::int16_t editSlot = 0;
  std::int16_t totalScore = 0;
};

// The table the save stores, given the table the file holds now. When that is still the table
// the visit loaded, the visit's own. Otherwise the file's table with the visit's entries placed
// into it: the game's total under the name it was given, where it ranks (nothing when it no
// longer does), and a name typed for an unnamed entry of the file, if that entry is still there.
HighScoreTable mergeHighScores(const HighScoreTable& inFile, const VisitOfTable& visit);

}  // namespace vorkadel
