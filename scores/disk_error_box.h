#pragma once
// The framed box that tells the player the high-score file failed, drawn over whatever is on
// rows 11 to 17; it does not wait and is not removed.

#include <cstdint>
#include <string_view>

#include "game/game_context.h"

namespace vorkadel {

// Row 14 of the box for an error number: 53 and 70 have their own text, all others one.
std::string_view diskErrorMessageLine(std::int16_t errorNumber);

void showDiskErrorBox(Pc& pc, const HighScores& highScores);

}  // namespace vorkadel
