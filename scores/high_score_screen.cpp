#include "scores/high_score_screen.h"

#include <string>
#include <string_view>

#include "game/field_frame.h"
#include "game/menu_keys.h"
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

void drawHeader(Game& game) {
  Screen& screen = game.pc.screen;
  screen.clearScreen();
  drawFieldFrame(game);
  screen.locateText(7, 33, 0);
  screen.printText("HOOGSTE SCORES", true);
}

void showEntryRow(Game& game, std::size_t index) {
  Screen& screen = game.pc.screen;
  const HighScoreEntry& entry = game.vars.highScoreTable[index];
  const auto number = static_cast<std::int16_t>(index + 1);
  const auto row = static_cast<std::int16_t>(FIRST_TABLE_ROW + number);
  printNumberAt(screen, row, 25, "##", number);
  screen.printText(".", false);
  if (isMarkedEntry(entry)) {
    // The later of two marked entries is the one whose name is asked.
    game.vars.editSlot = number;
  } else {
    printAt(screen, row, 30, nameText(entry.name));
  }
  printNumberAt(screen, row, 47, "#######", entry.score);
}

// The file error capture is on from just before the load to the end of the save or of the box.
void loadRankAndSave(Game& game) {
  const ErrorCapture capture(game.pc.errors, game.vars.diskError);
  loadHighScores(game);
  if (game.vars.reportedDiskError != 0) {
    showDiskErrorBox(game);
    return;
  }
  rankTotalScore(game.vars);
  showHighScoreTable(game);
  saveHighScores(game);
  if (game.vars.reportedDiskError != 0) showDiskErrorBox(game);
}

}  // namespace

void showHighScoreTable(Game& game) {
  Screen& screen = game.pc.screen;
  game.vars.editSlot = 0;
  for (std::int16_t row = FIRST_TABLE_ROW; row <= LAST_CLEARED_ROW; ++row) {
    printAt(screen, row, 5, std::string(TABLE_AREA_WIDTH, ' '));
  }
  for (std::size_t i = 0; i < game.vars.highScoreTable.size(); ++i) showEntryRow(game, i);

  if (game.vars.editSlot != 0) {
    printAt(screen, 20, 33, "Voer uw naam in");
    enterPlayerName(game);
    printAt(screen, 20, 30, std::string(PROMPT_WIDTH, ' '));
  } else {
    printNumberAt(screen, 19, 25, " -.  Uw score ....... #######", game.vars.totalScore);
  }
}

void showHighScoreScreen(Game& game) {
  Screen& screen = game.pc.screen;
  drawHeader(game);
  loadRankAndSave(game);
  printAt(screen, 25, 3, "Druk op ESCAPE");
  waitForEscape(game);
  printAt(screen, 25, 3, std::string(PROMPT_WIDTH, ' '));
}

}  // namespace vorkadel
