#pragma once
// The framed box that tells the player the high-score file failed, drawn over whatever is on
// rows 11 to 17; it does not wait and is not removed.

#include <cstdint>
#include <string>

#include "game/game_context.h"

namespace vorkadel {

// Row 14 of the box for an error number, in the language: 53 and 70 have their own message,
// all others one; the message stands in the middle of the frame, an odd space to its right.
std::string diskErrorMessageLine(Language language, std::int16_t errorNumber);

void showDiskErrorBox(Pc& pc, const HighScores& highScores);

}  // namespace vorkadel
