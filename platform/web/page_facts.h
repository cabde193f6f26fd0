#pragma once
// The facts of the program that the page's scripts act on by themselves, handed over once
// before the program starts, so that the scripts restate none of them.

#include <cstddef>
#include <vector>

namespace vorkadel {

// A line of a menu in the text cells: the key that chooses it, and a point after it, from the
// row and column on (1-based).
struct PageMenuLine {
  int row = 1;
  int column = 1;
  char key = ' ';
};

// The game's facts: where a tap on the title is a choice, the largest high-score file the game
// reads, its records' size and their names', and the highest total a game can make.
struct PageGameFacts {
  std::vector<PageMenuLine> titleMenu;
  std::size_t highScoreFileBytes = 0;
  std::size_t highScoreRecordBytes = 0;
  std::size_t nameBytes = 0;
  long long highestTotal = 0;
};

// The game's facts, and the machine's own: the text cells' rows and columns, the picture's size
// before the first, the languages' codes, the table lock's wait, the loudest volume, the
// monitors' colours, the pixels per metre of a saved picture of each size and the largest replay
// a runner takes.
void pageTellFacts(const PageGameFacts& game);

}  // namespace vorkadel
