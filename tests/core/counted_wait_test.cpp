#include "platform/core/counted_wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace vorkadel {
namespace {

// Every reading moves the clock on by a tick; a sleep wakes a set time after its moment.
class FakeWaitClock : public WaitClock {
 public:
  FakeWaitClock(std::int64_t tick_ns, std::int64_t oversleep_ns)
      : tick_ns_(tick_ns), oversleep_ns_(oversleep_ns) {}

  std::int64_t nowNs() override { return now_ns_ += tick_ns_; }
  void sleepUntilNs(std::int64_t moment_ns) override {
    ++sleeps;
    if (moment_ns + oversleep_ns_ > now_ns_) now_ns_ = moment_ns + oversleep_ns_;
  }
  std::int64_t now() const { return now_ns_; }

  int sleeps = 0;

 private:
  std::int64_t now_ns_ = 1'000'000;
  std::int64_t tick_ns_;
  std::int64_t oversleep_ns_;
};

TEST(CountedWait, EndsThePassesTimesThePassTimeAfterItsStart) {
  constexpr double NAN_NS = std::numeric_limits<double>::quiet_NaN();
  constexpr std::int32_t MOST = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t passes;
    double pass_ns;
    std::int64_t length_ns;
  };
  const Case cases[] = {
      {0, 1000, 0},         {-8, 1000, 0},         {1, 1000, 1000},
      {1120, 12.5, 14'000}, {2707, 5.373, 14'545}, {10, 0, 0},
      {10, -3, 0},          {10, NAN_NS, 0},       {MOST, 1e9, 86'400'000'000'000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(countedWaitEndNs(500, c.passes, c.pass_ns), 500 + c.length_ns)
        << c.passes << " passes of " << c.pass_ns << " ns";
  }
}

TEST(CountedWait, SleepsMostOfTheWaitAndSpinsToItsEnd) {
  struct Case {
    std::int64_t length_ns;
    std::int64_t oversleep_ns;
    int sleeps;
  };
  constexpr std::int64_t SPIN_NS = 500'000;
  constexpr std::int64_t TICK_NS = 300;
  // Within the spin a late sleep costs nothing; a wait no longer than the spin never sleeps.
  const Case cases[] = {
      {14'545'000, 0, 1}, {14'545'000, 450'000, 1}, {400'000, 0, 0}, {0, 0, 0}, {-20'000, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length_ns << " ns, sleep " << c.oversleep_ns << " late");
    FakeWaitClock clock(TICK_NS, c.oversleep_ns);
    const std::int64_t start_ns = clock.now();
    const std::int64_t end_ns = start_ns + c.length_ns;
    waitSpinningLast(clock, end_ns, SPIN_NS);
    EXPECT_GE(clock.now(), end_ns);
    // The reading that stops the spin, and for a wait already over the one before it.
    EXPECT_LE(clock.now(), std::max(end_ns, start_ns) + 2 * TICK_NS);
    EXPECT_EQ(clock.sleeps, c.sleeps);
  }
}

TEST(CountedWait, ASleepThatOverrunsTheSpinEndsItLate) {
  FakeWaitClock clock(300, 2'000'000);
  const std::int64_t end_ns = clock.now() + 14'545'000;
  waitSpinningLast(clock, end_ns, 500'000);
  EXPECT_EQ(clock.now(), end_ns - 500'000 + 2'000'000 + 300);
}

}  // namespace
}  // namespace vorkadel
