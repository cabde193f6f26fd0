/*
 * Drains keys until pollKey returns an empty string, so that an ESC typed too early cannot dismiss
 * the screen; waitForEscape then polls until a fresh ESC arrives.
 */
#include "game/menu_keys.h"

#include "game/key_texts.h"

namespace vorkadel {

void emptyKeyboard(Pc& pc) {
  while (!pc.keyboard.pollKey().empty()) {
  }
}

void beepRejectedKey(Pc& pc) {
  constexpr std::int32_t REJECT_TONE_HZ = 200;
  constexpr Single REJECT_TONE_TICKS = 2;
  pc.speaker.playTone(REJECT_TONE_HZ, REJECT_TONE_TICKS);
}

void waitForEscape(Pc& pc) {
  emptyKeyboard(pc);
  for (;;) {
    const std::string key = pc.keyboard.pollKey();
    if (key == ESC_KEY) return;
    if (!key.empty()) beepRejectedKey(pc);
  }
}

}  // namespace vorkadel
