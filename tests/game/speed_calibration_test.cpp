/*
 * Checks how a measured counting time becomes a delay count, and how that time is measured on a
 * virtual machine whose cost per pass is known.
 */
#include "app/speed_calibration.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/headless/virtual_machine.h"

namespace vorkadel {
namespace {

TEST(DelayCount, FollowsTheFormulaForTheMeasuredTimesOfTheTable) {
  struct Case {
    Extended measured_s;
    std::int32_t delayCount;
  };
  // The count falls as the time grows and is not held at 0: at 0.75 s it is already negative.
  constexpr Case CASES[] = {{0.05, 2707}, {0.11, 1120}, {0.25, 380},
                            {0.5, 89},    {0.75, -8},   {1.0, -57}};
  for (const Case& c : CASES) {
    EXPECT_EQ(delayCountFor(c.measured_s), c.delayCount) << "T = " << c.measured_s;
  }
}

TEST(DelayCount, AZeroOrVanishingTimeSaturatesInsteadOfDividingByZero) {
  EXPECT_EQ(delayCountFor(0), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(delayCountFor(1e-12), std::numeric_limits<std::int32_t>::max());
}

TEST(CalibrationLoop, IsTenThousandForCgaAndElevenThousandFiveHundredForHercules) {
  EXPECT_EQ(calibrationLoopLength(1.0f), 10000);
  // 1.15f lies just below 1.15, so the exact product is about 11499.9998 and has to be rounded,
  // not cut off.
  EXPECT_EQ(calibrationLoopLength(1.15f), 11500);
}

// One pass costs 1 us on the virtual machine, so N passes take N us, whatever the run length
// the measurement needed to stand above the stopwatch's resolution.
TEST(CountingTime, IsTheTimeOfNIncrementsMeasuredOverALongEnoughRun) {
  for (const std::int32_t increments : {1, 10000, 11500, 40000}) {
    VirtualMachine machine;
    CountingLoop loop(machine);
    EXPECT_DOUBLE_EQ(measureCountingSeconds(loop, increments).toDouble(), increments * 1e-6)
        << increments << " increments";
    // 20 ms are 20,000 passes, so even a single increment is timed over a long run and scaled
    // back.
    EXPECT_GE(machine.monotonicNs(), 20'000'000) << increments << " increments";
  }
}

// When a pass costs nothing, no run is long enough; the measurement must give up and return 0.
TEST(CountingTime, EndsOnAMachineWhoseStopwatchNeverMoves) {
  VirtualMachineSettings settings;
  settings.costs.countingStep_ns = 0;
  VirtualMachine machine(settings);
  CountingLoop loop(machine);
  EXPECT_EQ(measureCountingSeconds(loop, 10000), 0);
}

}  // namespace
}  // namespace vorkadel
