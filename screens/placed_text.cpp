/*
 * Prints a table of texts in table order, so a later entry overwrites an overlapping earlier one.
 */
#include "screens/placed_text.h"

namespace vorkadel {

void printPlacedTexts(Pc& pc, std::span<const PlacedText> texts) {
  for (const PlacedText& placed : texts) {
    pc.screen.locateText(placed.row, placed.column, CURSOR_HIDDEN);
    pc.screen.printText(gameText(pc, placed.text), placed.lineEnd);
  }
}

}  // namespace vorkadel
