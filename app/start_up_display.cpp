#include "app/start_up_display.h"

#include "app/driver_start.h"
#include "app/speed_calibration.h"

namespace vorkadel {

namespace {

// Tries the CGA mode, then the Hercules mode; lastError is 0 when one of them is on.
void switchOnGraphics(Screen& screen, StartUpValues& startUp, std::int16_t& lastError) {
  screen.setScreenMode(0);
  screen.setTextColors(7, 0);
  screen.clearScreen();
  lastError = 0;
  screen.setScreenMode(2);
  startUp.speedFactor = CGA_SPEED_FACTOR;
  startUp.circleAspect = CGA_CIRCLE_ASPECT;
  if (lastError != 0) {
    startUp.speedFactor = HERCULES_SPEED_FACTOR;
    lastError = 0;
    screen.setScreenMode(3);
    startUp.circleAspect = HERCULES_CIRCLE_ASPECT;
  }
}

// The dot is drawn next to the centre and stays there until the title screen clears it.
void captureDotSprite(Screen& screen, StartUpValues& startUp) {
  screen.drawCircle(4, 4, 3, 1);
  screen.floodFill(4, 4, 1, 1);
  screen.captureImage(0, 0, 8, 8, startUp.dotSprite);
}

// With the start-up error capture on: returns only once a graphics mode is on.
void findGraphicsMode(Pc& pc, StartUpValues& startUp, std::int16_t& lastError) {
  const ErrorCapture capture(pc.errors, lastError);
  switchOnGraphics(pc.screen, startUp, lastError);
  if (lastError != 0) startWithHerculesDriver(pc, lastError);
}

}  // namespace

void startUpDisplay(Pc& pc, StartUpValues& startUp, std::int16_t& lastError) {
  findGraphicsMode(pc, startUp, lastError);

  Screen& screen = pc.screen;
  screen.setWorldWindow(-500, -500, 500, 500);
  screen.clearScreen();
  calibrateSpeed(pc.countingLoop, startUp);
  captureDotSprite(screen, startUp);
}

}  // namespace vorkadel
