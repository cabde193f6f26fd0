#pragma once
// The busy loop of the speed calibration and the aim dot, and the stopwatch that times it.

#include <cstdint>

#include "platform/core/machine.h"

namespace vorkadel {

// Really counts: a program-wide 32-bit counter from 1 while it is <= limit, one increment
// and one comparison per pass. The counter is volatile, so no optimiser removes the loop.
void countUpTo(std::int32_t limit);

class CountingLoop {
 public:
  explicit CountingLoop(Machine& machine) : machine_(machine) {}

  // The empty loop; does nothing when limit <= 0.
  void run(std::int32_t limit) { machine_.runCountingLoop(limit); }
  // The precise monotonic stopwatch, in nanoseconds.
  std::int64_t stopwatchNs() { return machine_.monotonicNs(); }

 private:
  Machine& machine_;
};

}  // namespace vorkadel
