#include "platform/core/counted_wait.h"

#include <cmath>

namespace vorkadel {

namespace {
// Far longer than any step the formula yields, and far from overflowing the clock.
constexpr double LONGEST_WAIT_NS = 86'400e9;
}  // namespace

std::int64_t countedWaitEndNs(std::int64_t start_ns, std::int32_t passes, double pass_ns) {
  if (passes <= 0 || !(pass_ns > 0)) return start_ns;
  const double length_ns = std::fmin(static_cast<double>(passes) * pass_ns, LONGEST_WAIT_NS);
  return start_ns + std::llround(length_ns);
}

void waitSpinningLast(WaitClock& clock, std::int64_t end_ns, std::int64_t spin_ns) {
  if (clock.nowNs() < end_ns - spin_ns) clock.sleepUntilNs(end_ns - spin_ns);
  while (clock.nowNs() < end_ns) {
  }
}

}  // namespace vorkadel
