#pragma once
// One tone as the timer chip and speaker lay it out on the monotonic clock.

#include <cstdint>

namespace vorkadel {

struct ScheduledTone {
  std::int64_t start_ns = 0;
  std::int64_t end_ns = 0;   // cut short by silence()
  std::int32_t freq_hz = 0;  // 0: a pause (the speaker driven far above hearing)
  std::int32_t periods = 0;  // the length it was queued with

  bool soundsBetween(std::int64_t from_ns, std::int64_t to_ns) const {
    return end_ns > from_ns && start_ns < to_ns;
  }
  friend bool operator==(const ScheduledTone&, const ScheduledTone&) = default;
};

}  // namespace vorkadel
