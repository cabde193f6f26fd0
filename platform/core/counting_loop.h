#pragma once
// The counting loop of the speed calibration, the stopwatch that times it, and the aim dot's
// wait of a counted number of passes at the pace the calibration measured.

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

  // The calibration's measured time of one pass; 0 (no wait) until it is set.
  void setPassNs(double pass_ns) { passNs_ = pass_ns; }
  double passNs() const { return passNs_; }
  // As long as `limit` passes of the loop at that pace; nothing when limit <= 0.
  void wait(std::int32_t limit) { machine_.waitCountedPasses(limit, passNs_); }

 private:
  Machine& machine_;
  double passNs_ = 0;
};

}  // namespace vorkadel
