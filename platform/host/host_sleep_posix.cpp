/*
 * Sleeps to an absolute moment of steady_clock, the clock hostMonotonicNs reads; a FineSleeps
 * changes nothing here.
 */
#include <chrono>
#include <thread>

#include "platform/host/real_time.h"

namespace vorkadel {

FineSleeps::FineSleeps() = default;
FineSleeps::~FineSleeps() = default;

void hostSleepUntilNs(std::int64_t monotonic_ns) {
  std::this_thread::sleep_until(
      std::chrono::steady_clock::time_point(std::chrono::nanoseconds(monotonic_ns)));
}

}  // namespace vorkadel
