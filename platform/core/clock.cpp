/*
 * Reduces the time of day to whole timer ticks in integer arithmetic, then to hundredths of a
 * second; Clock keeps its last reading to tell a repeated value from a new one.
 */
#include "platform/core/clock.h"

#include <algorithm>

#include "platform/core/timer_chip.h"

namespace vorkadel {

namespace {
constexpr std::int64_t COUNTS_PER_TICK = 65536;
}  // namespace

std::int64_t pcClockTick(std::int64_t time_of_day_ns) {
  const std::int64_t micros = std::max<std::int64_t>(time_of_day_ns / 1000, 0);
  // The last moments before midnight compute to tick 1573042, so the cap holds them at 1573039.
  return std::min(micros * TIMER_CHIP_HZ / (COUNTS_PER_TICK * 1'000'000),
                  PC_CLOCK_TICKS_PER_DAY - 1);
}

// The first whole microsecond whose tick is this one.
std::int64_t pcClockTickStartNs(std::int64_t tick) {
  const std::int64_t perTick = COUNTS_PER_TICK * 1'000'000;
  // Rounds up: tick 1 begins at 54925.4 microseconds, so 54926 is the first whole one inside it.
  return (tick * perTick + TIMER_CHIP_HZ - 1) / TIMER_CHIP_HZ * 1000;
}

Single pcClockSeconds(std::int64_t time_of_day_ns) {
  const std::int64_t ticks = pcClockTick(time_of_day_ns);
  const std::int64_t hundredths = ticks * COUNTS_PER_TICK * 100 / TIMER_CHIP_HZ;
  return toSingle(Extended(hundredths) / 100);
}

Single Clock::clockSeconds() {
  // last_ starts at -1, which no time of day equals, so the first read is charged as ClockRead.
  const Single now = pcClockSeconds(machine_.timeOfDayNs());
  machine_.charge(now == last_ ? ServiceCall::ClockUnchanged : ServiceCall::ClockRead);
  last_ = now;
  return now;
}

}  // namespace vorkadel
