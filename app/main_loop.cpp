#include "app/main_loop.h"

#include "app/end_of_game.h"
#include "app/start_up_display.h"
#include "scores/high_score_screen.h"
#include "screens/title_menu.h"
#include "shooting/aim_dot.h"
#include "shooting/shot_scoring.h"
#include "shooting/target_screen.h"

namespace vorkadel {

namespace {

// Leaves shotNumber at 25 after a whole game, or at ABORT_MARK. An abort by the scoring ends
// the loop through the count test, since ABORT_MARK is not below 25.
void playShots(Game& game) {
  std::int16_t& shotNumber = game.vars.round.shotNumber;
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

void playOnePass(Game& game) {
  game.vars.round.totalScore = 0;
  showTitleMenu(game);
  game.vars.round.shotNumber = 0;
  drawTargetScreen(game);
  playShots(game);
  if (game.vars.round.shotNumber == ABORT_MARK) return;
  endGame(game);
  if (game.vars.round.shotNumber != ABORT_MARK) showHighScoreScreen(game);
}

}  // namespace

void runVorkadel(Game& game) {
  startUpDisplay(game);
  for (;;) playOnePass(game);
}

}  // namespace vorkadel
