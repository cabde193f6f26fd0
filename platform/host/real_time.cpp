/*
 * Turns the host's clocks into plain integers and runs the counted wait on the monotonic one,
 * through an adapter that passes the wait's readings and sleeps to hostMonotonicNs and
 * hostSleepUntilNs.
 */
#include "platform/host/real_time.h"

#include <chrono>
#include <ctime>

#include "platform/core/counted_wait.h"

namespace vorkadel {

namespace {

class HostWaitClock : public WaitClock {
 public:
  std::int64_t nowNs() override { return hostMonotonicNs(); }
  void sleepUntilNs(std::int64_t moment_ns) override { hostSleepUntilNs(moment_ns); }
};

}  // namespace

std::int64_t hostMonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int64_t hostUnixMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t hostTimeOfDayNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // 13:45:30 gives (13 * 60 + 45) * 60 + 30 = 49530 seconds; 64 bits, since a day's nanoseconds
  // overflow 32.
  const std::int64_t seconds =
      (std::int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + local.tm_sec;
  return seconds * 1'000'000'000 + now.tv_nsec;
}

void hostWaitCountedPasses(std::int32_t passes, double pass_ns) {
  HostWaitClock clock;
  waitSpinningLast(clock, countedWaitEndNs(clock.nowNs(), passes, pass_ns), COUNTED_WAIT_SPIN_NS);
}

}  // namespace vorkadel
