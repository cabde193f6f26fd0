/*
 * Waits, plays five tones, waits again and then empties the keyboard buffer, reporting an ESC
 * through shotNumber, which the caller tests before showing the high scores.
 */
#include "app/end_of_game.h"

#include "game/clock_wait.h"
#include "game/key_texts.h"

namespace vorkadel {

namespace {
constexpr std::int32_t FANFARE_HZ[] = {500, 300, 500, 300, 500};
constexpr Single FANFARE_TICKS = 2;
constexpr Single PAUSE_BEFORE_FANFARE_S = 1.0f;
constexpr Single PAUSE_AFTER_FANFARE_S = 3.0f;
}  // namespace

void endGame(Pc& pc, Round& round) {
  waitClockSeconds(pc.clock, PAUSE_BEFORE_FANFARE_S);
  for (std::int32_t freq_hz : FANFARE_HZ) pc.speaker.playTone(freq_hz, FANFARE_TICKS);
  waitClockSeconds(pc.clock, PAUSE_AFTER_FANFARE_S);
  for (std::string key = pc.keyboard.pollKey(); !key.empty(); key = pc.keyboard.pollKey()) {
    // The loop goes on after an ESC, so keys typed behind it are dropped too.
    if (key == ESC_KEY) round.shotNumber = ABORT_MARK;
  }
}

}  // namespace vorkadel
