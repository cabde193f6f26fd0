#pragma once

#include <cstdint>

#include "platform/core/errors.h"
#include "platform/core/machine.h"
#include "platform/core/numbers.h"

namespace vorkadel {

inline constexpr Single CLOCK_TICKS_PER_SECOND = 18.2f;

// Tone length in timer periods for a duration in clock ticks: n = 22 x duration (halves to
// even) and at most 65 535, lasting n + floor(n / 2) periods. Returns -1 for a duration that is
// negative or rounds to more than 65 535 ticks.
std::int32_t tonePeriods(Single duration_ticks);

class Speaker {
 public:
  Speaker(Machine& machine, Errors& errors) : machine_(machine), errors_(errors) {}

  // Queues a tone; waits while two tones wait to start or the sounding one has two or more
  // periods left. Frequency 0 is a pause; duration 0 silences the speaker and drops the queue.
  // Fails [5] for a frequency from 1 to 36 or below 0, or a duration out of range.
  void playTone(std::int32_t freq_hz, Single duration_ticks);

 private:
  Machine& machine_;
  Errors& errors_;
};

}  // namespace vorkadel
