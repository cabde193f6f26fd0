#pragma once

#include <span>

#include "game/game_context.h"
#include "screens/placed_text.h"

namespace vorkadel {

// Most dots of the star field that grows while the menu waits.
inline constexpr std::int16_t STAR_FIELD_DOTS = 500;

// The title screen and main menu. Returns when the player types "1"; "2" shows the
// instructions and then the title screen anew; "9" ends the program on a cleared text screen.
void showTitleMenu(Pc& pc);

// The menu's lines as the title shows them, each starting with the key that chooses it and a
// point.
std::span<const PlacedText> titleMenuLines();

}  // namespace vorkadel
