#include "screens/title_menu.h"

#include <array>
#include <string>

#include "game/menu_keys.h"
#include "screens/instructions.h"
#include "screens/placed_text.h"

namespace vorkadel {

namespace {

// Each menu line begins with the key that chooses it, in every catalogue.
constexpr std::array<PlacedText, 3> MENU_LINES{{
    {15, 31, TextId::TitlePlay, false},
    {16, 31, TextId::TitleInstructions, false},
    {17, 31, TextId::TitleEnd, false},
}};
constexpr std::array<PlacedText, 1> CHOICE_PROMPT{{{20, 33, TextId::TitlePrompt, false}}};

constexpr std::string_view PLAY_CHOICE = "1";
constexpr std::string_view INSTRUCTIONS_CHOICE = "2";
constexpr std::string_view END_CHOICE = "9";

// Stars land anywhere in the square from -450 to 450, over the frame and the texts too.
constexpr Extended STAR_SPAN = 900;
constexpr Extended STAR_OFFSET = -450;

void drawTitleScreen(Pc& pc) {
  Screen& screen = pc.screen;
  screen.clearScreen();
  // A dark box inside a lit one leaves a lit frame round the maker's notice.
  screen.drawLine(-150, -75, 150, 0, LIT, SOLID, FILLED_BOX);
  screen.drawLine(-130, -65, 130, -10, DARK, SOLID, FILLED_BOX);
  // The game's name and the maker's notice are no words to translate.
  screen.locateText(7, 32, CURSOR_HIDDEN);
  screen.printText(" V O R K A D E L ", false);
  screen.locateText(9, 29, CURSOR_HIDDEN);
  screen.printText(MAKERS_NOTICE_LONG, true);
  printPlacedTexts(pc, MENU_LINES);
  printPlacedTexts(pc, CHOICE_PROMPT);
}

void plotStar(Pc& pc) {
  RandomGenerator& random = pc.random;
  const std::int16_t x = toInt16(Extended{random.randomUnit()} * STAR_SPAN + STAR_OFFSET);
  const std::int16_t y = toInt16(Extended{random.randomUnit()} * STAR_SPAN + STAR_OFFSET);
  pc.screen.plotPoint(x, y);
}

bool isChoice(const std::string& key) {
  return key == PLAY_CHOICE || key == INSTRUCTIONS_CHOICE || key == END_CHOICE;
}

// One star and one key poll per pass, without a pause; after the last star only the polls.
std::string waitForChoice(Pc& pc) {
  std::int16_t dotCount = 0;
  for (;;) {
    if (dotCount < STAR_FIELD_DOTS) {
      plotStar(pc);
      ++dotCount;
    }
    const std::string key = pc.keyboard.pollKey();
    if (isChoice(key)) return key;
    if (!key.empty()) beepRejectedKey(pc);
  }
}

[[noreturn]] void endOnTextScreen(Pc& pc) {
  Screen& screen = pc.screen;
  screen.setScreenMode(0);
  screen.setTextColors(7, 0);
  screen.clearScreen();
  pc.programs.endProgram();
}

}  // namespace

std::span<const PlacedText> titleMenuLines() {
  return MENU_LINES;
}

void showTitleMenu(Pc& pc) {
  for (;;) {
    drawTitleScreen(pc);
    emptyKeyboard(pc);
    const std::string choice = waitForChoice(pc);
    if (choice == INSTRUCTIONS_CHOICE) {
      showInstructions(pc);
      continue;
    }
    if (choice == END_CHOICE) endOnTextScreen(pc);
    return;
  }
}

}  // namespace vorkadel
