#pragma once
// The name entry editor: the player of the new entry types its name in place, in the table row
// of entry editSlot, with a blinking cursor, overwrite and insert mode and the editing keys.

#include <cstdint>

#include "game/game_context.h"

namespace vorkadel {

inline constexpr std::int16_t FIRST_TABLE_ROW = 10;  // entry k lies on row 10 + k

// Returns after Enter or ESC; entry editSlot (1 to 6) then holds the whole 15-character field.
void enterPlayerName(Pc& pc, HighScores& highScores);

}  // namespace vorkadel
