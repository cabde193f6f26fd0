#pragma once
// A game's visit of the table without its screen: the load, the total ranked under a typed
// name, the save; for two games saving from two processes.

#include <algorithm>
#include <string_view>

#include "game/game_context.h"
#include "scores/high_score_file.h"
#include "scores/high_score_ranking.h"

namespace vorkadel::test {

// Loads the table and ranks the total; when it entered, its entry takes the name.
inline void loadAndRank(Files& files, const Round& round, std::string_view name,
                        HighScores& highScores) {
  loadHighScores(files, highScores);
  rankTotalScore(round, highScores);
  HighScoreTable& table = highScores.highScoreTable;
  for (std::size_t i = table.size(); i-- > 0;) {
    if (!isMarkedEntry(table[i])) continue;
    highScores.editSlot = static_cast<std::int16_t>(i + 1);
    std::fill(table[i].name.begin(), table[i].name.end(), ' ');
    std::copy(name.begin(), name.end(), table[i].name.begin());
    return;
  }
}

}  // namespace vorkadel::test
