#pragma once
// The high-score screen, the last stage of a completed game: loads the table, ranks totalScore
// into it, lets the new entry's player type a name, saves the table and waits for ESC.

#include "game/game_context.h"

namespace vorkadel {

void showHighScoreScreen(Pc& pc, const Round& round, HighScores& highScores);

// The ranked rows 11 to 16, then either the name entry of the marked entry (editSlot) or the
// own-score line on row 19.
void showHighScoreTable(Pc& pc, const Round& round, HighScores& highScores);

}  // namespace vorkadel
