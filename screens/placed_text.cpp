#include "screens/placed_text.h"

namespace vorkadel {

void printPlacedTexts(Game& game, std::span<const PlacedText> texts) {
  for (const PlacedText& placed : texts) {
    game.pc.screen.locateText(placed.row, placed.column, CURSOR_HIDDEN);
    game.pc.screen.printText(placed.text, placed.lineEnd);
  }
}

}  // namespace vorkadel
