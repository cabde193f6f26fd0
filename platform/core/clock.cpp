#include "platform/core/clock.h"

#include <algorithm>

#include "platform/core/timer_chip.h"

namespace vorkadel {

namespace {
constexpr std::int64_t COUNTS_PER_TICK = 65536;
constexpr std::int64_t TICKS_PER_DAY = 0x1800B0;  // where the BIOS tick count wraps
}  // namespace

Single pcClockSeconds(std::int64_t time_of_day_ns) {
  const std::int64_t micros = std::max<std::int64_t>(time_of_day_ns / 1000, 0);
  const std::int64_t ticks =
      std::min(micros * TIMER_CHIP_HZ / (COUNTS_PER_TICK * 1'000'000), TICKS_PER_DAY - 1);
  const std::int64_t hundredths = ticks * COUNTS_PER_TICK * 100 / TIMER_CHIP_HZ;
  return toSingle(Extended(hundredths) / 100);
}

Single Clock::clockSeconds() {
  const Single now = pcClockSeconds(machine_.timeOfDayNs());
  machine_.charge(now == last_ ? ServiceCall::ClockUnchanged : ServiceCall::ClockRead);
  last_ = now;
  return now;
}

}  // namespace vorkadel
