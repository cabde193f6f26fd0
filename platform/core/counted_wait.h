#pragma once
// The timing of the counted wait on any clock: when n passes of the counting loop, each
// taking the calibrated time of one pass, have gone by; and a wait that sleeps to just before
// that moment and spins the rest, because a sleep may wake a little late.

#include <cstdint>

namespace vorkadel {

// A sleep on a busy computer wakes a tenth to a quarter of a millisecond late, now and then
// more: every machine spins the last half millisecond of a counted wait, so that the step
// keeps its length.
inline constexpr std::int64_t COUNTED_WAIT_SPIN_NS = 500'000;

class WaitClock {
 public:
  virtual ~WaitClock() = default;
  virtual std::int64_t nowNs() = 0;
  // Returns at about the moment; possibly late, by the scheduler's whim.
  virtual void sleepUntilNs(std::int64_t moment_ns) = 0;
};

// The moment `passes` passes after the start: the start itself when passes <= 0 or the pass
// time is not a positive number; a length past a day is cut to a day.
std::int64_t countedWaitEndNs(std::int64_t start_ns, std::int32_t passes, double pass_ns);

// Sleeps to spin_ns before the end, then reads the clock until it has reached the end. Never
// returns early; returns late only by a sleep that overran the spin.
void waitSpinningLast(WaitClock& clock, std::int64_t end_ns, std::int64_t spin_ns);

}  // namespace vorkadel
