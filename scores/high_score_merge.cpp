#include "scores/high_score_merge.h"

#include <algorithm>
#include <optional>

#include "scores/high_score_ranking.h"

namespace vorkadel {

namespace {

using Slot = std::optional<std::size_t>;

// The index of the last entry that matches: the editor names the later of two marked entries.
template <typename Match>
Slot lastSlot(const HighScoreTable& table, Match match) {
  const auto found = std::find_if(table.rbegin(), table.rend(), match);
  if (found == table.rend()) return std::nullopt;
  return static_cast<std::size_t>(std::distance(found, table.rend()) - 1);
}

bool totalRanked(const VisitOfTable& visit) {
  return std::int32_t{visit.totalScore} > visit.loaded.back().score;
}

// The entry whose name was typed, when there was one.
Slot editedSlot(const VisitOfTable& visit) {
  if (visit.editSlot < 1 || static_cast<std::size_t>(visit.editSlot) > visit.shown.size()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(visit.editSlot - 1);
}

// The total's entry sorts below every marked entry of the file with its score, so when it
// ranked and the edited entry has its score, that is the total's own.
bool editedTheTotal(const VisitOfTable& visit, std::size_t edited) {
  return totalRanked(visit) && visit.shown[edited].score == visit.totalScore;
}

// The game's total under its typed name, or still under the placeholder when the editor named
// a later marked entry.
HighScoreEntry totalEntry(const VisitOfTable& visit) {
  const Slot edited = editedSlot(visit);
  if (edited && editedTheTotal(visit, *edited)) return visit.shown[*edited];
  return placeholderEntry(visit.totalScore);
}

// A marked entry of the file that was named on this visit is named in the table found, if that
// still holds it unchanged.
void nameStoredEntry(HighScoreTable& table, const VisitOfTable& visit, std::size_t edited) {
  const HighScoreEntry& named = visit.shown[edited];
  const Slot loaded = lastSlot(visit.loaded, [&](const HighScoreEntry& entry) {
    return isMarkedEntry(entry) && entry.score == named.score;
  });
  if (!loaded) return;
  const Slot found =
      lastSlot(table, [&](const HighScoreEntry& entry) { return entry == visit.loaded[*loaded]; });
  if (found) table[*found].name = named.name;
}

}  // namespace

HighScoreTable mergeHighScores(const HighScoreTable& inFile, const VisitOfTable& visit) {
  if (inFile == visit.loaded) return visit.shown;
  HighScoreTable merged = inFile;
  const Slot edited = editedSlot(visit);
  if (edited && !editedTheTotal(visit, *edited)) nameStoredEntry(merged, visit, *edited);
  if (totalRanked(visit)) placeHighScoreEntry(merged, totalEntry(visit));
  return merged;
}

}  // namespace vorkadel
