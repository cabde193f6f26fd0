#pragma once

#include <cstdint>

#include "platform/core/machine.h"
#include "platform/core/numbers.h"

namespace vorkadel {

// The time of day as the PC clock showed it: whole timer ticks of 65536 / 1 193 182 s since
// midnight, turned into hundredths of a second, as seconds in single precision.
Single pcClockSeconds(std::int64_t time_of_day_ns);

// Where the BIOS tick count wraps.
inline constexpr std::int64_t PC_CLOCK_TICKS_PER_DAY = 0x1800B0;
// The PC clock's tick at the time of day, and the first moment of a tick: the game sees the
// time of day only as its tick, so a replay needs no more of it.
std::int64_t pcClockTick(std::int64_t time_of_day_ns);
std::int64_t pcClockTickStartNs(std::int64_t tick);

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
