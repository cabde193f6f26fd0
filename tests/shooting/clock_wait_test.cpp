#include "game/clock_wait.h"

#include <gtest/gtest.h>

#include "platform/headless/virtual_machine.h"
#include "tests/support/virtual_time.h"

namespace vorkadel {
namespace {

using test::MS;

// Wherever t0 falls within the clock's step, the wait lasts its limit within a step; across
// midnight it ends when the clock wraps to 0.
TEST(WaitClockSeconds, EndsAtTheFirstReadingBeyondTheLimitOrAtMidnight) {
  const std::int64_t noon_ns = 12 * 3600 * NS_PER_SECOND;
  for (const Single limit_s : {0.7f, 1.0f, 2.0f, 3.0f}) {
    for (std::int64_t phase_ns = 0; phase_ns < test::CLOCK_STEP_NS; phase_ns += 5 * MS) {
      SCOPED_TRACE(::testing::Message() << limit_s << " s from " << phase_ns / MS << " ms");
      VirtualMachineSettings settings;
      settings.startTimeOfDay_ns = noon_ns + phase_ns;
      VirtualMachine vm(settings);
      Clock clock(vm);
      waitClockSeconds(clock, limit_s);
      EXPECT_GT(vm.monotonicNs(), test::secondsNs(limit_s) - test::CLOCK_WAIT_SLACK_NS);
      EXPECT_LE(vm.monotonicNs(), test::secondsNs(limit_s) + test::CLOCK_WAIT_SLACK_NS);
    }
  }
  VirtualMachineSettings settings;
  settings.startTimeOfDay_ns = 24 * 3600 * NS_PER_SECOND - 500 * MS;
  VirtualMachine vm(settings);
  Clock clock(vm);
  waitClockSeconds(clock, 2.0f);
  EXPECT_GE(vm.monotonicNs(), 400 * MS);
  EXPECT_LT(vm.monotonicNs(), 600 * MS);
}

}  // namespace
}  // namespace vorkadel
