#pragma once
// The host's clocks, for machines that run in real time.

#include <cstdint>

namespace vorkadel {

// Nanoseconds of the host's monotonic clock (an arbitrary origin; never goes back).
std::int64_t hostMonotonicNs();
// Nanoseconds since local midnight by the host's wall clock and time zone.
std::int64_t hostTimeOfDayNs();
// Microseconds since 1970 by the host's wall clock, for what a run tells of its own moment.
std::int64_t hostUnixMicroseconds();

// Sleeps until the moment of the host's monotonic clock, or a little after it; at once when it
// has passed.
void hostSleepUntilNs(std::int64_t monotonic_ns);

// The counted wait on the host's monotonic clock: sleeps for most of it, spins the last moment.
void hostWaitCountedPasses(std::int32_t passes, double pass_ns);

// While one lives, the host's sleeps end within about a millisecond of their moment, as the
// counted wait and the naps need: a machine that runs in real time holds one. Windows then
// runs its system timer at 1 ms; POSIX sleeps are that fine already.
class FineSleeps {
 public:
  FineSleeps();
  ~FineSleeps();
  FineSleeps(const FineSleeps&) = delete;
  FineSleeps& operator=(const FineSleeps&) = delete;
};

}  // namespace vorkadel
