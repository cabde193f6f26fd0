#pragma once

#include <cstdint>

#include "platform/core/machine.h"
#include "platform/core/numbers.h"

namespace vorkadel {

// The time of day as the PC clock showed it: whole timer ticks of 65536 / 1 193 182 s since
// midnight, turned into hundredths of a second, as seconds in single precision.
Single pcClockSeconds(std::int64_t time_of_day_ns);

class Clock {
 public:
  explicit Clock(Machine& machine) : machine_(machine) {}

  // Seconds since midnight with hundredths; steps about 18.2 times a second and falls back to
  // 0 at midnight.
  Single clockSeconds();

 private:
  Machine& machine_;
  Single last_ = -1;
};

}  // namespace vorkadel
