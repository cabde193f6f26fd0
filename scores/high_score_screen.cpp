#include "scores/high_score_screen.h"

#include <string>
#include <string_view>

#include "game/field_frame.h"
#include "game/menu_keys.h"
#include "game/texts.h"
#include "scores/disk_error_box.h"
#include "scores/high_score_file.h"
#include "scores/high_score_ranking.h"
#include "scores/name_editor.h"
#include "scores/name_field.h"

namespace vorkadel {

namespace {

constexpr std::int16_t LAST_CLEARED_ROW = 22;
constexpr std::size_t TABLE_AREA_WIDTH = 71;  // columns 5 to 75
constexpr std::size_t PROMPT_WIDTH = 25;

void printAt(Screen& screen, std::int16_t row, std::int16_t column, std::string_view text) {
  screen.locateText(row, column, 0);
  screen.printText(text, false);
}

void printNumberAt(Screen& screen, std::int16_t row, std::int16_t column, std::string_view picture,
                   std::int32_t value) {
  screen.locateText(row, column, 0);
  screen.printFormatted(picture, value);
}

void drawHeader(Pc& pc) {
  Screen& screen = pc.screen;
  screen.clearScreen();
  drawFieldFrame(pc);
  screen.locateText(7, 33, 0);
  screen.printText(gameText(pc, TextId::ScoresHeading), true);
}

// Prints entry `number` (from 1); a marked entry gets no name: it answers true, its name is to
// be typed.
bool showEntryRow(Screen& screen, const HighScoreEntry& entry, std::int16_t number) {
  const auto row = static_cast<std::int16_t>(FIRST_TABLE_ROW + number);
  printNumberAt(screen, row, 25, "##", number);
  screen.printText(".", false);
  const bool marked = isMarkedEntry(entry);
  if (!marked) printAt(screen, row, 30, nameText(entry.name));
  printNumberAt(screen, row, 47, "#######", entry.score);
  return marked;
}

// Rows 11 to 16, each cleared first; the number of the later marked entry, or 0.
std::int16_t showRankedRows(Screen& screen, const HighScoreTable& table) {
  std::int16_t marked = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto number = static_cast<std::int16_t>(i + 1);
    printAt(screen, static_cast<std::int16_t>(FIRST_TABLE_ROW + number), 5,
            std::string(TABLE_AREA_WIDTH, ' '));
    if (showEntryRow(screen, table[i], number)) marked = number;
  }
  return marked;
}

// The file error capture is on from just before the load to the end of the save or of the box.
void loadRankAndSave(Pc& pc, const Round& round, HighScores& highScores) {
  const ErrorCapture capture(pc.errors, highScores.diskError);
  loadHighScores(pc.files, highScores);
  if (highScores.reportedDiskError != 0) {
    showDiskErrorBox(pc, highScores);
    return;
  }
  rankTotalScore(round, highScores);
  showHighScoreTable(pc, round, highScores);
  // The screen shows the table as stored, with another game's entries that the save kept.
  const HighScoreTable shown = highScores.highScoreTable;
  saveHighScores(pc.files, round, highScores);
  if (highScores.highScoreTable != shown) showRankedRows(pc.screen, highScores.highScoreTable);
  if (highScores.reportedDiskError != 0) showDiskErrorBox(pc, highScores);
}

}  // namespace

void showHighScoreTable(Pc& pc, const Round& round, HighScores& highScores) {
  Screen& screen = pc.screen;
  for (std::int16_t row = FIRST_TABLE_ROW; row <= LAST_CLEARED_ROW; ++row) {
    printAt(screen, row, 5, std::string(TABLE_AREA_WIDTH, ' '));
  }
  // The later of two marked entries is the one whose name is asked.
  highScores.editSlot = showRankedRows(screen, highScores.highScoreTable);

  if (highScores.editSlot != 0) {
    printAt(screen, 20, 33, gameText(pc, TextId::ScoresNamePrompt));
    enterPlayerName(pc, highScores);
    printAt(screen, 20, 30, std::string(PROMPT_WIDTH, ' '));
  } else {
    printNumberAt(screen, 19, 25, gameText(pc, TextId::ScoresOwnScore), round.totalScore);
  }
}

void showHighScoreScreen(Pc& pc, const Round& round, HighScores& highScores) {
  Screen& screen = pc.screen;
  drawHeader(pc);
  loadRankAndSave(pc, round, highScores);
  printAt(screen, 25, 3, gameText(pc, TextId::ScoresEscape));
  waitForEscape(pc);
  printAt(screen, 25, 3, std::string(PROMPT_WIDTH, ' '));
}

}  // namespace vorkadel
