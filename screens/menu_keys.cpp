/*
 * Discards waiting keys until a poll comes back empty, and sounds a short tone for a refused key.
 */
#include "screens/menu_keys.h"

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

}  // namespace vorkadel
