#include "platform/sdl/real_machine.h"

#include <gtest/gtest.h>

#include "platform/core/program_exit.h"

namespace vorkadel {
namespace {

TEST(RealMachine, AClosedWindowEndsTheProgramAtTheNextCall) {
  RealMachine machine(VideoAdapter::Cga, false, nullptr);
  EXPECT_NO_THROW(machine.charge(ServiceCall::NoKey));
  machine.requestEnd();
  for (const ServiceCall call : {ServiceCall::NoKey, ServiceCall::KeyTaken, ServiceCall::ClockRead,
                                 ServiceCall::ClockUnchanged}) {
    try {
      machine.charge(call);
      ADD_FAILURE() << "no end at call " << static_cast<int>(call);
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status, 0);
    }
  }
}

TEST(RealMachine, TypedKeysFillTheBufferAndTheRestAreDropped) {
  RealMachine machine(VideoAdapter::Hercules, true, nullptr);
  EXPECT_EQ(machine.adapter(), VideoAdapter::Hercules);
  EXPECT_TRUE(machine.herculesDriverResident());
  for (int i = 0; i < 15; ++i)
    EXPECT_TRUE(machine.typeKey(PcKey::plain(static_cast<std::uint8_t>('a' + i)))) << i;
  EXPECT_FALSE(machine.typeKey(PcKey::plain('z')));
  EXPECT_EQ(machine.typeAhead().pop(), PcKey::plain('a'));
}

TEST(RealMachine, ClocksGoForwardAndWaitsReachTheirMoment) {
  RealMachine machine(VideoAdapter::Cga, false, nullptr);
  const std::int64_t start = machine.monotonicNs();
  machine.waitUntil(start + 2'000'000);
  EXPECT_GE(machine.monotonicNs(), start + 2'000'000);
  // 1000 passes of 3 us: 3 ms, not the 1000 passes the loop would count in a few microseconds.
  machine.waitCountedPasses(1000, 3000);
  EXPECT_GE(machine.monotonicNs(), start + 5'000'000);
  const std::int64_t day = machine.timeOfDayNs();
  EXPECT_GE(day, 0);
  EXPECT_LT(day, 86'400LL * 1'000'000'000);
}

// The aim loop's step: a counted wait, then one poll. Were the wait to leave the idle count, the
// poll would nap and every step would be a nap longer.
TEST(RealMachine, TheAimStepsPollTakesNoNap) {
  RealMachine machine(VideoAdapter::Cga, false, nullptr);
  for (int i = 0; i < 3; ++i) machine.charge(ServiceCall::NoKey);
  EXPECT_EQ(machine.napsTaken(), 2);
  for (int step = 0; step < 5; ++step) {
    machine.waitCountedPasses(10, 1000);
    machine.charge(ServiceCall::NoKey);
  }
  machine.runCountingLoop(10);
  machine.charge(ServiceCall::NoKey);
  EXPECT_EQ(machine.napsTaken(), 2);
  machine.charge(ServiceCall::NoKey);
  EXPECT_EQ(machine.napsTaken(), 3);
}

}  // namespace
}  // namespace vorkadel
