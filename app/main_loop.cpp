/*
 * Runs the start-up once and then passes without end, which share one set of variables. Within a
 * pass the round's shot number is both the counter and the abort signal: the steps that are handed
 * the round can set it to ABORT_MARK, and the callers test it before going on.
 */
#include "app/main_loop.h"

#include "app/end_of_game.h"
#include "app/start_up_display.h"
#include "game/texts.h"
#include "scores/high_score_screen.h"
#include "screens/title_menu.h"
#include "shooting/aim_dot.h"
#include "shooting/shot_scoring.h"
#include "shooting/target_screen.h"

namespace vorkadel {

std::int32_t highestGameTotal() {
  return SHOTS_PER_GAME * pointsAt({0, 0});
}

namespace {

// Leaves shotNumber at 25 after a whole game, or at ABORT_MARK. An abort by the scoring ends
// the loop through the count test, since ABORT_MARK is not below 25.
void playShots(Game& game) {
  Pc& pc = game.pc;
  GameVariables& vars = game.vars;
  std::int16_t& shotNumber = vars.round.shotNumber;
  do {
    // Catches a mark set before the first shot; the increment below would turn it into another
    // number.
    if (shotNumber == ABORT_MARK) return;
    ++shotNumber;
    pc.screen.locateText(SHOT_ROW, SHOT_COLUMN, 0);
    pc.screen.printFormatted(gameText(pc, TextId::TargetShot), shotNumber);
    startAimDot(pc, vars.startUp, vars.aimDot);
    runAimLoop(pc, vars.startUp, vars.aimDot, vars.round);
    // An abort while aiming leaves the shot unscored.
    if (shotNumber == ABORT_MARK) return;
    scoreShot(pc, vars.startUp, vars.aimDot, vars.round);
  } while (shotNumber < SHOTS_PER_GAME);
}

void playOnePass(Game& game) {
  Round& round = game.vars.round;
  round.totalScore = 0;
  showTitleMenu(game.pc);
  // Clears the mark of an aborted pass, which would otherwise end this game before its first shot.
  round.shotNumber = 0;
  drawTargetScreen(game.pc, game.vars.startUp, round);
  playShots(game);
  if (round.shotNumber == ABORT_MARK) return;
  endGame(game.pc, round);
  // Tested again because endGame can set the mark too; an aborted game gets no high-score screen.
  if (round.shotNumber != ABORT_MARK) showHighScoreScreen(game.pc, round, game.vars.highScores);
}

}  // namespace

void runVorkadel(Game& game) {
  startUpDisplay(game.pc, game.vars.startUp, game.vars.lastError);
  for (;;) playOnePass(game);
}

void runVorkadel(Pc& pc) {
  GameVariables vars;
  Game game{pc, vars};
  runVorkadel(game);
}

}  // namespace vorkadel
