#include "game/clock_wait.h"

#include <gtest/gtest.h>

#include "platform/headless/virtual_machine.h"
#include "tests/support/virtual_time.h"

namespace vorkadel {
namespace {

using test::MS;

// The clock moves in ticks of about 55 ms and t0 falls anywhere within one, so a wait lasts
// up to a tick less or more than its limit.
TEST(WaitClockSeconds, EndsAtTheFirstReadingBeyondTheLimitOrAtMidnight) {
  struct Row {
    const char* name;
    std::int64_t startTimeOfDay_ns;
    Single limit_s;
    std::int64_t atLeast_ns, below_ns;
  };
  const std::int64_t noon_ns = 12 * 3600 * NS_PER_SECOND;
  const std::int64_t beforeMidnight_ns = 24 * 3600 * NS_PER_SECOND - 500 * MS;
  const Row rows[]{
      {"2 s at noon", noon_ns, 2.0f, 1940 * MS, 2120 * MS},
      {"0.7 s at noon", noon_ns, 0.7f, 640 * MS, 820 * MS},
      {"2 s across midnight", beforeMidnight_ns, 2.0f, 400 * MS, 600 * MS},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    VirtualMachineSettings settings;
    settings.startTimeOfDay_ns = row.startTimeOfDay_ns;
    VirtualMachine vm(settings);
    Clock clock(vm);
    waitClockSeconds(clock, row.limit_s);
    EXPECT_GE(vm.monotonicNs(), row.atLeast_ns);
    EXPECT_LT(vm.monotonicNs(), row.below_ns);
  }
}

}  // namespace
}  // namespace vorkadel
