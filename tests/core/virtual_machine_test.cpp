/*
 * Drives a VirtualMachine through key polls, counting, waits and direct advances, then reads its
 * clock in nanoseconds. Time here is simulated, so the expected values are exact and need no
 * tolerance.
 */
#include "platform/headless/virtual_machine.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/keyboard.h"

namespace vorkadel {
namespace {

TEST(VirtualMachine, DeliversKeysAndActionsInTimeOrderAsTheClockPasses) {
  VirtualMachine vm;
  std::vector<std::string> seen;
  // Scheduled out of order on purpose: 'b' at 5 ms goes in before 'a' at 2 ms, yet "ab" must come
  // out.
  vm.scheduleKey(5'000'000, PcKey::plain('b'));
  vm.scheduleKey(2'000'000, PcKey::plain('a'));
  vm.scheduleAction(3'000'000,
                    [&] { seen.push_back("action@" + std::to_string(vm.monotonicNs())); });
  Keyboard keyboard(vm);
  std::string typed;
  while (typed.size() < 2) typed += keyboard.pollKey();
  EXPECT_EQ(typed, "ab");
  EXPECT_EQ(seen, std::vector<std::string>{"action@3000000"});
}

TEST(VirtualMachine, StopsAtTheDeadline) {
  VirtualMachine vm;
  vm.setDeadline(10'000'000);
  Keyboard keyboard(vm);
  // The loop has no exit of its own; the exception thrown at the deadline ends it, with the clock
  // exactly there.
  EXPECT_THROW(for (;;) keyboard.pollKey(), VirtualTimeUp);
  EXPECT_EQ(vm.monotonicNs(), 10'000'000);
}

TEST(VirtualMachine, CountingCostsOneMicrosecondAPassAndNothingBelowOne) {
  VirtualMachine vm;
  vm.runCountingLoop(0);
  vm.runCountingLoop(-5);
  EXPECT_EQ(vm.monotonicNs(), 0);
  vm.runCountingLoop(1500);
  EXPECT_EQ(vm.monotonicNs(), 1'500'000);
}

// Whatever it is charged, the clock's sum stays in range: it stops at its end.
TEST(VirtualMachine, TheClockStopsAtItsEnd) {
  VirtualMachine vm;
  // Leaves 1000 ns, the cost of one pass, so the huge count that follows must be cut off at the
  // end.
  vm.waitUntil(VIRTUAL_CLOCK_END_NS - 1000);
  vm.runCountingLoop(std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(vm.monotonicNs(), VIRTUAL_CLOCK_END_NS);
  vm.waitUntil(std::numeric_limits<std::int64_t>::max());
  vm.charge(ServiceCall::NoKey);
  // Added to a clock already at its end, this step would overflow 64 bits if summed before the
  // limit is applied.
  vm.advance(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(vm.monotonicNs(), VIRTUAL_CLOCK_END_NS);
}

// The modelled cost holds whatever pace the calibration measured.
TEST(VirtualMachine, ACountedWaitCostsWhatCountingCosts) {
  VirtualMachine vm;
  vm.waitCountedPasses(-5, 1000);
  vm.waitCountedPasses(0, 1000);
  EXPECT_EQ(vm.monotonicNs(), 0);
  vm.waitCountedPasses(1500, 7.5);
  EXPECT_EQ(vm.monotonicNs(), 1'500'000);
}

TEST(VirtualMachine, TimeOfDayStartsAtTheChosenTimeAndWrapsAtMidnight) {
  VirtualMachineSettings settings;
  // One second before midnight: two seconds later the sum is 86,401 s, which wraps to 1 s.
  settings.startTimeOfDay_ns = 86'399 * NS_PER_SECOND;
  VirtualMachine vm(settings);
  EXPECT_EQ(vm.timeOfDayNs(), 86'399 * NS_PER_SECOND);
  vm.advance(2 * NS_PER_SECOND);
  EXPECT_EQ(vm.timeOfDayNs(), NS_PER_SECOND);
}

}  // namespace
}  // namespace vorkadel
