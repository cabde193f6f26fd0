#pragma once
// The name entry editor: the player of the new entry types its name in place, in the table row
// of entry editSlot, with a blinking cursor, overwrite and insert mode and the editing keys.

#include "game/game_context.h"

namespace vorkadel {

// Returns after Enter or ESC; entry editSlot (1 to 6) then holds the whole 15-character field.
void enterPlayerName(Game& game);

}  // namespace vorkadel
