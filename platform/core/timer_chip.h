#pragma once
// The PC's timer chip as the services count on it.

#include <cstdint>

namespace vorkadel {

// The rate at which the chip counts: a clock tick is 65 536 of its counts, a period of the tone
// timer 2048.
inline constexpr std::int64_t TIMER_CHIP_HZ = 1'193'182;

// The speaker's divisor for a frequency is this numerator / frequency, rounded down: the old
// tone routine's own constant, two counts below the chip's rate.
inline constexpr std::int64_t SPEAKER_DIVISOR_NUMERATOR = 1'193'180;

}  // namespace vorkadel
