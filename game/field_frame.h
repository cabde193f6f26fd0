#pragma once

#include "game/game_context.h"

namespace vorkadel {

// The two frame bars and the top row shared by the playing field and the text screens: a bar
// one pixel high a little below the top text row and one a little above the bottom text row,
// then "VORKADEL" at row 1, column 3 and the short maker's notice at row 1, column 67.
void drawFieldFrame(Pc& pc);

}  // namespace vorkadel
