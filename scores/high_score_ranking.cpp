/*
 * Ranks entries by letting a new one overwrite the last place and then sorting the table, with the
 * placeholder name as its mark.
 */
#include "scores/high_score_ranking.h"

#include <algorithm>
#include <utility>

namespace vorkadel {

bool isMarkedEntry(const HighScoreEntry& entry) {
  return std::equal(
      entry.name.begin(), entry.name.begin() + MARK_LENGTH, PLACEHOLDER_NAME.begin(),
      [](std::uint8_t stored, char mark) { return stored == static_cast<std::uint8_t>(mark); });
}

void sortHighScores(HighScoreTable& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (std::size_t j = i + 1; j < table.size(); ++j) {
      // Equal scores can still change order through a third entry: 30a, 30b, 50 becomes 50, 30b,
      // 30a.
      if (table[i].score < table[j].score) std::swap(table[i], table[j]);
    }
  }
}

bool placeHighScoreEntry(HighScoreTable& table, const HighScoreEntry& entry) {
  // A tie with the last entry does not rank, and the table stays untouched, unsorted.
  if (entry.score <= table.back().score) return false;
  table.back() = entry;
  sortHighScores(table);
  return true;
}

HighScoreEntry placeholderEntry(std::int32_t score) {
  HighScoreEntry entry;
  std::copy(PLACEHOLDER_NAME.begin(), PLACEHOLDER_NAME.end(), entry.name.begin());
  entry.score = score;
  return entry;
}

void rankTotalScore(const Round& round, HighScores& highScores) {
  placeHighScoreEntry(highScores.highScoreTable, placeholderEntry(round.totalScore));
}

}  // namespace vorkadel
