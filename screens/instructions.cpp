/*
 * Lays out the page of rules as a fixed table of texts with row and column, and shows it by one
 * pass over that table on a freshly framed screen.
 */
#include "screens/instructions.h"

#include <array>

#include "game/field_frame.h"
#include "game/menu_keys.h"
#include "screens/placed_text.h"

namespace vorkadel {

namespace {

// Line ends only up to row 22, so the screen never scrolls.
constexpr std::array<PlacedText, 14> INSTRUCTION_TEXTS{{
    {5, 34, TextId::InstructionsHeading, false},
    {7, 3, TextId::InstructionsRow7, true},
    {9, 3, TextId::InstructionsRow9, true},
    {10, 3, TextId::InstructionsRow10, true},
    {11, 3, TextId::InstructionsRow11, true},
    {12, 3, TextId::InstructionsRow12, true},
    {14, 3, TextId::InstructionsRow14, true},
    {15, 3, TextId::InstructionsRow15, true},
    {16, 3, TextId::InstructionsRow16, true},
    {17, 3, TextId::InstructionsRow17, false},
    {18, 3, TextId::InstructionsRow18, true},
    {20, 3, TextId::InstructionsRow20, false},
    {22, 3, TextId::InstructionsRow22, true},
    {25, 3, TextId::InstructionsEscape, false},
}};

}  // namespace

void showInstructions(Pc& pc) {
  // Clearing has to come first, or it would wipe the frame and the texts.
  pc.screen.clearScreen();
  drawFieldFrame(pc);
  printPlacedTexts(pc, INSTRUCTION_TEXTS);
  // Nothing is restored on return; showTitleMenu draws its whole screen again.
  waitForEscape(pc);
}

}  // namespace vorkadel
