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
  vars.startUp.speedFactor = CGA_SPEED_FACTOR;
  vars.startUp.circleAspect = CGA_CIRCLE_ASPECT;
  if (vars.lastError != 0) {
    vars.startUp.speedFactor = HERCULES_SPEED_FACTOR;
    vars.lastError = 0;
    screen.setScreenMode(3);
    vars.startUp.circleAspect = HERCULES_CIRCLE_ASPECT;
  }
}

// The dot is drawn next to the centre and stays there until the title screen clears it.
void captureDotSprite(Game& game) {
  Screen& screen = game.pc.screen;
  screen.drawCircle(4, 4, 3, 1);
  screen.floodFill(4, 4, 1, 1);
  screen.captureImage(0, 0, 8, 8, game.vars.startUp.dotSprite);
}

}  // namespace

void startUpDisplay(Game& game) {
  const bool driverRanBefore = takeDriverStartedMark();
  game.pc.errors.captureInto(game.vars.lastError);
  switchOnGraphics(game);
  if (game.vars.lastError != 0) startWithHerculesDriver(game, driverRanBefore);
  game.pc.errors.releaseCapture();

  Screen& screen = game.pc.screen;
  screen.setWorldWindow(-500, -500, 500, 500);
  screen.clearScreen();
  calibrateSpeed(game);
  captureDotSprite(game);
}

}  // namespace vorkadel
