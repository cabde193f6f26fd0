#include "game/field_frame.h"

namespace vorkadel {

namespace {
constexpr std::int16_t BAR_HALF_WIDTH = 495;
constexpr std::int16_t BAR_Y = 440;
}  // namespace

void drawFieldFrame(Pc& pc) {
  Screen& screen = pc.screen;
  // Boxes of zero height: each a single pixel row.
  screen.drawLine(-BAR_HALF_WIDTH, -BAR_Y, BAR_HALF_WIDTH, -BAR_Y, LIT, SOLID, FILLED_BOX);
  screen.drawLine(-BAR_HALF_WIDTH, BAR_Y, BAR_HALF_WIDTH, BAR_Y, LIT, SOLID, FILLED_BOX);
  screen.locateText(1, 3, CURSOR_HIDDEN);
  screen.printText("VORKADEL", false);
  screen.locateText(1, 67, CURSOR_HIDDEN);
  screen.printText(MAKERS_NOTICE_SHORT, false);
}

}  // namespace vorkadel
