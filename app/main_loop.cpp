#include "app/main_loop.h"

#include "app/start_up_display.h"
#include "game/clock_wait.h"
#include "game/key_texts.h"
#include "scores/high_score_screen.h"
#include "screens/title_menu.h"
#include "shooting/aim_dot.h"
#include "shooting/shot_scoring.h"
#include "shooting/target_screen.h"

namespace vorkadel {

namespace {

constexpr std::int32_t FANFARE_HZ[] = {500, 300, 500, 300, 500};
constexpr Single FANFARE_TICKS = 2;
constexpr Single PAUSE_BEFORE_FANFARE_S = 1.0f;
constexpr Single PAUSE_AFTER_FANFARE_S = 3.0f;

// Leaves shotNumber at 25 after a whole game, or at ABORT_MARK. An abort by the scoring ends
// the loop through the count test, since ABORT_MARK is not below 25.
void playShots(Game& game) {
  std::int16_t& shotNumber = game.vars.shotNumber;
  do {
    if (shotNumber == ABORT_MARK) return;
    ++shotNumber;
    game.pc.screen.locateText(25, 70, 0);
    game.pc.screen.printFormatted("Schot:##", shotNumber);
    startAimDot(game);
    runAimLoop(game);
    if (shotNumber == ABORT_MARK) return;
    scoreShot(game);
  } while (shotNumber < SHOTS_PER_GAME);
}

// Pauses and fanfare, then every waiting key is thrown away; an ESC among them still
// abandons the game.
void endGame(Game& game) {
  waitClockSeconds(game.pc.clock, PAUSE_BEFORE_FANFARE_S);
  for (std::int32_t freq_hz : FANFARE_HZ) game.pc.speaker.playTone(freq_hz, FANFARE_TICKS);
  waitClockSeconds(game.pc.clock, PAUSE_AFTER_FANFARE_S);
  for (std::string key = game.pc.keyboard.pollKey(); !key.empty();
       key = game.pc.keyboard.pollKey()) {
    if (key == ESC_KEY) game.vars.shotNumber = ABORT_MARK;
  }
}

void playOnePass(Game& game) {
  game.vars.totalScore = 0;
  showTitleMenu(game);
  game.vars.shotNumber = 0;
  drawTargetScreen(game);
  playShots(game);
  if (game.vars.shotNumber == ABORT_MARK) return;
  endGame(game);
  if (game.vars.shotNumber != ABORT_MARK) showHighScoreScreen(game);
}

}  // namespace

void runVorkadel(Game& game) {
  startUpDisplay(game);
  for (;;) playOnePass(game);
}

}  // namespace vorkadel
