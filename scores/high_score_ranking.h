#pragma once
// Ranking a game's total into the table, and the mark of the entry still waiting for a name.

#include <string_view>

#include "game/game_context.h"

namespace vorkadel {

// The name of the entry a new total has taken until its player has typed one.
inline constexpr std::string_view PLACEHOLDER_NAME = "KWTTIJDELIJK   ";
static_assert(PLACEHOLDER_NAME.size() == NAME_LENGTH);

// Only the first 12 characters count: a stored name that begins with them is a marked entry.
inline constexpr std::size_t MARK_LENGTH = 12;

bool isMarkedEntry(const HighScoreEntry& entry);

// A new total's entry, under the placeholder name.
HighScoreEntry placeholderEntry(std::int32_t score);

// The exchange sort, descending by score; equal scores are never exchanged (not stable).
void sortHighScores(HighScoreTable& table);

// An entry strictly above entry 6 replaces it, and only then is the table sorted; false when it
// does not rank.
bool placeHighScoreEntry(HighScoreTable& table, const HighScoreEntry& entry);

// A total strictly above entry 6 replaces it under the placeholder name, and only then is the
// table sorted.
void rankTotalScore(const Round& round, HighScores& highScores);

}  // namespace vorkadel
