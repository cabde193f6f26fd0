/*
 * Checks the ranking of a round's total on its own, without screen or file. Each case puts a table
 * and a total into fresh game variables, lets the ranking change the table in place and compares
 * the result as text. A second test checks which names count as marked, the state a newly ranked
 * entry is in until it gets a name.
 */
#include "scores/high_score_ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorkadel {
namespace {

HighScoreEntry entry(std::string_view name, std::int32_t score) {
  HighScoreEntry result;
  result.name.fill(' ');
  // Only the letters given are written; the spaces from the fill stay behind them.
  std::copy(name.begin(), name.end(), result.name.begin());
  result.score = score;
  return result;
}

std::string describe(const HighScoreTable& table) {
  std::string text;
  for (const HighScoreEntry& e : table) {
    std::string name(e.name.begin(), e.name.end());
    name.erase(name.find_last_not_of(' ') + 1);
    text += std::to_string(e.score) + " " + name + "; ";
  }
  return text;
}

struct RankingCase {
  const char* what;
  HighScoreTable before;
  std::int16_t totalScore;
  std::string after;
};

TEST(HighScoreRanking, QualifiesOnlyAboveEntrySixThenSortsByExchange) {
  // In the unsorted case 71 is compared with the 70 in place six alone and replaces it. Sorting
  // from the front, 10 A gives way to 30 B and that to 71, and the displaced scores then settle as
  // 30, 20, 10. E ends before D because 5 D gives way to 10 A and lands in place six.
  const std::vector<RankingCase> cases = {
      {"equal old scores passed by the new one change their order",
       {entry("A", 90), entry("B", 80), entry("C", 80), entry("D", 70), entry("E", 60),
        entry("F", 50)},
       85,
       "90 A; 85 KWTTIJDELIJK; 80 C; 80 B; 70 D; 60 E; "},
      {"the new one ends below an old entry of equal score",
       {entry("A", 90), entry("B", 80), entry("C", 70), entry("D", 60), entry("E", 50),
        entry("F", 40)},
       80,
       "90 A; 80 B; 80 KWTTIJDELIJK; 70 C; 60 D; 50 E; "},
      {"equal to entry six: not entered and not sorted",
       {entry("A", 10), entry("B", 30), entry("C", 20), entry("D", 5), entry("E", 5),
        entry("F", 7)},
       7,
       "10 A; 30 B; 20 C; 5 D; 5 E; 7 F; "},
      {"zero against six zero scores does not qualify",
       {entry("A", 0), entry("B", 0), entry("C", 0), entry("D", 0), entry("E", 0), entry("F", 0)},
       0,
       "0 A; 0 B; 0 C; 0 D; 0 E; 0 F; "},
      {"unsorted file: entry six is replaced whatever its score, then sorted",
       {entry("A", 10), entry("B", 30), entry("C", 20), entry("D", 5), entry("E", 5),
        entry("F", 70)},
       71,
       "71 KWTTIJDELIJK; 30 B; 20 C; 10 A; 5 E; 5 D; "},
      {"above all six: entry one, the old sixth drops out",
       {entry("A", 60), entry("B", 50), entry("C", 40), entry("D", 30), entry("E", 20),
        entry("F", 10)},
       250,
       "250 KWTTIJDELIJK; 60 A; 50 B; 40 C; 30 D; 20 E; "},
      {"negative scores compare as signed numbers",
       {entry("A", -1), entry("B", 5), entry("C", INT32_MIN), entry("D", 3), entry("E", 0),
        entry("F", -7)},
       -2,
       "5 B; 3 D; 0 E; -1 A; -2 KWTTIJDELIJK; -2147483648 C; "},
  };
  for (const RankingCase& c : cases) {
    GameVariables vars;
    vars.highScores.highScoreTable = c.before;
    vars.round.totalScore = c.totalScore;
    // The total has 16 bits and the scores 32, so -2 must keep its sign when widened to rank
    // between -1 and INT32_MIN.
    rankTotalScore(vars.round, vars.highScores);
    EXPECT_EQ(describe(vars.highScores.highScoreTable), c.after) << c.what;
  }
}

TEST(HighScoreRanking, MarkedEntryIsTheFirstTwelveLettersOnly) {
  struct MarkCase {
    std::string_view name;
    bool marked;
  };
  // Filled up with spaces, the eleven-letter name has a space in twelfth place and fails, while
  // letters behind the twelfth make no difference.
  for (const MarkCase& c : {MarkCase{"KWTTIJDELIJK", true}, MarkCase{"KWTTIJDELIJKxyz", true},
                            MarkCase{"KWTTIJDELIJ", false}, MarkCase{"kwttijdelijk", false},
                            MarkCase{" KWTTIJDELIJK", false}}) {
    EXPECT_EQ(isMarkedEntry(entry(c.name, 0)), c.marked) << c.name;
  }
}

}  // namespace
}  // namespace vorkadel
