/*
 * Checks how a finished visit is merged into a table that another game may have changed meanwhile.
 * Each case gives, as short text, the table the visit loaded, the one it showed at the end, the
 * place it edited, its total, and the table found in the file at the save. The text is turned into
 * tables, merged, and turned back into text for the comparison.
 */
#include "scores/high_score_merge.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vorkadel {
namespace {

// A table written "90 A, 80 B, ...": six entries, names filled up with spaces.
HighScoreTable table(const std::string& text) {
  HighScoreTable result{};
  std::istringstream in(text);
  for (HighScoreEntry& entry : result) {
    std::string name;
    in >> entry.score >> name;
    // The stream reads up to the next space, so a name comes with the comma behind it; the last
    // name has none.
    if (!name.empty() && name.back() == ',') name.pop_back();
    // Spaces go in first because the copy writes only the letters given. A name must not be longer
    // than the array.
    entry.name.fill(' ');
    std::copy(name.begin(), name.end(), entry.name.begin());
  }
  return result;
}

std::string describe(const HighScoreTable& entries) {
  std::string text;
  for (const HighScoreEntry& entry : entries) {
    std::string name(entry.name.begin(), entry.name.end());
    // For a name of spaces only, the search gives npos, and npos + 1 is 0, so the whole name is
    // erased.
    name.erase(name.find_last_not_of(' ') + 1);
    text += (text.empty() ? "" : ", ") + std::to_string(entry.score) + " " + name;
  }
  return text;
}

struct MergeCase {
  const char* what;
  const char* loaded;
  const char* shown;  // after the ranking and the name entry
  // Place in the shown table counted from 1, as 3 for 75 ME; 0 when no entry was edited.
  std::int16_t editSlot;
  std::int16_t totalScore;
  const char* inFile;  // at the save
  const char* stored;
};

TEST(HighScoreMerge, TheLaterSavePlacesItsEntriesIntoTheTableItFinds) {
  const char* START = "90 A, 80 B, 70 C, 60 D, 50 E, 40 F";
  // In the exchange sort case 85 ME replaces 60 D in place six. It changes places with 80 Y, the
  // first lower score; 80 Z stays, being equal to 80 Y, and 80 Y then passes 70 C. That gives 85
  // ME, 80 Z, 80 Y, 70 C, with Y and Z turned round.
  const std::vector<MergeCase> cases = {
      {"the file as loaded: the visit's table, as the game always stored it", START,
       "90 A, 80 B, 75 ME, 70 C, 60 D, 50 E", 3, 75, START, "90 A, 80 B, 75 ME, 70 C, 60 D, 50 E"},
      {"another game saved a higher entry: both are kept where they rank", START,
       "90 A, 80 B, 75 ME, 70 C, 60 D, 50 E", 3, 75, "95 OTHER, 90 A, 80 B, 70 C, 60 D, 50 E",
       "95 OTHER, 90 A, 80 B, 75 ME, 70 C, 60 D"},
      {"another game saved a lower entry: both are kept where they rank", START,
       "90 A, 80 B, 75 ME, 70 C, 60 D, 50 E", 3, 75, "90 A, 80 B, 70 C, 60 D, 55 OTHER, 50 E",
       "90 A, 80 B, 75 ME, 70 C, 60 D, 55 OTHER"},
      {"the entry no longer ranks: nothing new is stored", START,
       "90 A, 80 B, 70 C, 60 D, 50 E, 45 ME", 6, 45, "99 P, 98 Q, 97 R, 96 S, 95 T, 94 U",
       "99 P, 98 Q, 97 R, 96 S, 95 T, 94 U"},
      {"equal to the sixth entry found: not stored", START, "90 A, 80 B, 70 C, 60 D, 50 E, 45 ME",
       6, 45, "90 A, 80 B, 70 C, 60 D, 50 E, 45 OTHER", "90 A, 80 B, 70 C, 60 D, 50 E, 45 OTHER"},
      {"the exchange sort of the table found: below an equal score, passed ones swap", START,
       "90 A, 85 ME, 80 B, 70 C, 60 D, 50 E", 2, 85, "90 A, 85 X, 80 Y, 80 Z, 70 C, 60 D",
       "90 A, 85 X, 85 ME, 80 Z, 80 Y, 70 C"},
      {"a visit that added nothing stores the table found", START, START, 0, 10,
       "95 OTHER, 90 A, 80 B, 70 C, 60 D, 50 E", "95 OTHER, 90 A, 80 B, 70 C, 60 D, 50 E"},
      {"a marked entry of the file named here is named in the table found",
       "90 A, 80 B, 70 C, 60 D, 50 KWTTIJDELIJK, 40 F", "90 A, 80 B, 70 C, 60 D, 50 NAMED, 40 F", 5,
       10, "95 OTHER, 90 A, 80 B, 70 C, 60 D, 50 KWTTIJDELIJK",
       "95 OTHER, 90 A, 80 B, 70 C, 60 D, 50 NAMED"},
      {"a marked entry that the other game named keeps the other's name",
       "90 A, 80 B, 70 C, 60 D, 50 KWTTIJDELIJK, 40 F", "90 A, 80 B, 70 C, 60 D, 50 NAMED, 40 F", 5,
       10, "90 A, 80 B, 70 C, 60 D, 50 THEIRS, 40 F", "90 A, 80 B, 70 C, 60 D, 50 THEIRS, 40 F"},
      {"the editor named a later marked entry: the total goes in under the mark",
       "90 A, 80 B, 70 C, 60 D, 50 KWTTIJDELIJK, 40 F",
       "90 A, 85 KWTTIJDELIJK, 80 B, 70 C, 60 D, 50 NAMED", 6, 85,
       "90 A, 80 B, 70 C, 60 D, 50 KWTTIJDELIJK, 45 OTHER",
       "90 A, 85 KWTTIJDELIJK, 80 B, 70 C, 60 D, 50 NAMED"},
  };
  for (const MergeCase& c : cases) {
    const VisitOfTable visit{table(c.loaded), table(c.shown), c.editSlot, c.totalScore};
    EXPECT_EQ(describe(mergeHighScores(table(c.inFile), visit)), describe(table(c.stored)))
        << c.what;
  }
}

}  // namespace
}  // namespace vorkadel
