#include "game/menu_keys.h"

#include "game/key_texts.h"

namespace vorkadel {

void emptyKeyboard(Game& game) {
  while (!game.pc.keyboard.pollKey().empty()) {
  }
}

void beepRejectedKey(Game& game) {
  constexpr std::int32_t REJECT_TONE_HZ = 200;
  constexpr Single REJECT_TONE_TICKS = 2;
  game.pc.speaker.playTone(REJECT_TONE_HZ, REJECT_TONE_TICKS);
}

void waitForEscape(Game& game) {
  emptyKeyboard(game);
  for (;;) {
    const std::string key = game.pc.keyboard.pollKey();
    if (key == ESC_KEY) return;
    if (!key.empty()) beepRejectedKey(game);
  }
}

}  // namespace vorkadel
