/*
 * Pins down the emulated PC clock: pcClockSeconds as a pure conversion from time of day to ticks,
 * and Clock reading it through a virtual machine whose time moves only by advance and by the reads
 * themselves.
 */
#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/headless/virtual_machine.h"

namespace vorkadel {
namespace {

constexpr std::int64_t SECOND = NS_PER_SECOND;

TEST(PcClock, ShowsWholeTicksAsHundredths) {
  struct Case {
    std::int64_t time_ns;
    Single seconds;
  };
  // The hundredths are cut off, not rounded: 18 ticks last 0.9887 s and read as 0.98.
  const Case CASES[] = {
      {0, 0.0f},
      {54 * SECOND / 1000, 0.0f},        // still the first tick
      {55 * SECOND / 1000, 0.05f},       // the second tick begins at 54.9 ms
      {SECOND, 0.98f},                   // 18 whole ticks
      {43'200 * SECOND, 43199.98f},      // noon: 786 521 ticks
      {86'400 * SECOND - 1, 86399.79f},  // the last tick of the day
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(pcClockSeconds(c.time_ns), c.seconds) << "at " << c.time_ns << " ns";
  }
}

TEST(PcClock, StepsAboutEighteenTimesASecond) {
  std::set<Single> readings;
  // Steps of 1 ms are finer than a tick of 54.9 ms, so no reading is skipped.
  for (std::int64_t t = 0; t < SECOND; t += SECOND / 1000) readings.insert(pcClockSeconds(t));
  EXPECT_EQ(readings.size(), 19u);  // ticks 0 to 18
}

TEST(Clock, FallsBackToZeroAtMidnight) {
  VirtualMachineSettings settings;
  settings.startTimeOfDay_ns = 86'400 * SECOND - SECOND / 10;
  VirtualMachine vm(settings);
  Clock clock(vm);
  const Single before = clock.clockSeconds();
  EXPECT_GT(before, 86399.0f);
  vm.advance(SECOND / 5);
  EXPECT_LT(clock.clockSeconds(), 1.0f);
}

TEST(Clock, EveryReadCostsVirtualTime) {
  VirtualMachine vm;
  Clock clock(vm);
  const Single first = clock.clockSeconds();
  const Single second = clock.clockSeconds();
  EXPECT_EQ(first, second);
  // Each read costs 100 microseconds, so a loop that only polls the clock still moves virtual time
  // on.
  EXPECT_EQ(vm.monotonicNs(), 200'000);
}

}  // namespace
}  // namespace vorkadel
