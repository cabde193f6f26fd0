/*
 * Shows one fixed page of rules: it clears the screen, draws the frame, prints the table of texts
 * and waits for ESC. It keeps no state between calls, and nothing is read from the player until
 * the whole page is printed. The page is not wiped here on return; the title menu draws its own
 * screen again afterwards.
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
    {5, 34, "INSTRUKTIES", false},
    {7, 3, "Op het scherm verschijnt een schietschijf.", true},
    {9, 3, "U moet 25 kogels op deze schietschijf vorkadel, en daarmee zo veel mogelijk", true},
    {10, 3, "punten behalen.", true},
    {11, 3, "De roos geeft 10 punten, elke ring verder naar buiten geeft 1 punt minder.", true},
    {12, 3, "Als U de schijf mist krijgt U geen punten.", true},
    {14, 3, "De kogel slaat in zodra U op de spatiebalk drukt.", true},
    {15, 3, "U kunt zien aan het bewegende puntje op welke plaats de kogel zal inslaan,", true},
    {16, 3, "als U op dat moment zou vorkadel.", true},
    {17, 3, "Probeer dus te vorkadel als het puntje zich zo dicht mogelijk bij de roos", false},
    {18, 3, "bevindt.", true},
    {20, 3, "Het spel kan tussentijds gestopt worden met de ESCAPE-toets.", false},
    {22, 3, "Wij wensen U veel plezier met VORKADEL.", true},
    {25, 3, "Druk op ESCAPE", false},
}};

}  // namespace

void showInstructions(Pc& pc) {
  // Clearing has to come first, as it would wipe the frame and the texts.
  pc.screen.clearScreen();
  drawFieldFrame(pc);
  printPlacedTexts(pc, INSTRUCTION_TEXTS);
  waitForEscape(pc);
}

}  // namespace vorkadel
