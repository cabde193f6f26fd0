#include "app/start_up_display.h"

#include "app/driver_start.h"
#include "app/speed_calibration.h"

namespace vorkadel {

namespace {

// Tries the CGA mode, then the Hercules mode; lastError is 0 when one of them is on.
void switchOnGraphics(Game& game) {
  Screen& screen = game.pc.screen;
  GameVariables& vars = game.vars;
  screen.setScreenMode(0);
  screen.setTextColors(7, 0);
  screen.clearScreen();
  vars.lastError = 0;
  screen.setScreenMode(2);
  vars.speedFactor = CGA_SPEED_FACTOR;
  vars.circleAspect = CGA_CIRCLE_ASPECT;
  if (vars.lastError != 0) {
    vars.speedFactor = HERCULES_SPEED_FACTOR;
    vars.lastError = 0;
    screen.setScreenMode(3);
    vars.circleAspect = HERCULES_CIRCLE_ASPECT;
  }
}

// The dot is drawn next to the centre and stays there until the title screen clears it.
void captureDotSprite(Game& game) {
  Screen& screen = game.pc.screen;
  screen.drawCircle(4, 4, 3, 1);
  screen.floodFill(4, 4, 1, 1);
  screen.captureImage(0, 0, 8, 8, game.vars.dotSprite);
}

// With the start-up error capture on: returns only once a graphics mode is on.
void findGraphicsMode(Game& game) {
  const ErrorCapture capture(game.pc.errors, game.vars.lastError);
  switchOnGraphics(game);
  if (game.vars.lastError != 0) startWithHerculesDriver(game);
}

}  // namespace

void startUpDisplay(Game& game) {
  findGraphicsMode(game);

  Screen& screen = game.pc.screen;
  screen.setWorldWindow(-500, -500, 500, 500);
  screen.clearScreen();
  calibrateSpeed(game);
  captureDotSprite(game);
}

}  // namespace vorkadel
