/*
 * Reads the host's steady clock for measuring intervals and its wall clock for the local time of
 * day.
 */
#include "platform/core/real_time.h"

#include <chrono>
#include <ctime>

namespace vorkadel {

std::int64_t hostMonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int64_t hostTimeOfDayNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // Starts again from zero at midnight; 01:00:01 gives 3601 seconds.
  const std::int64_t seconds =
      (std::int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + local.tm_sec;
  return seconds * 1'000'000'000 + now.tv_nsec;
}

}  // namespace vorkadel
