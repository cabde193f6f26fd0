#include "app/speed_calibration.h"

#include <algorithm>
#include <array>
#include <limits>

namespace vorkadel {

namespace {

constexpr Single CALIBRATION_BASE_LENGTH = 10000;
constexpr Single STEP_SECONDS = 0.016f;
constexpr Single LOOP_OVERHEAD = 1.1f;
constexpr std::int64_t NS_PER_SECOND = 1'000'000'000;
// Well above any stopwatch's resolution and the scheduler's hiccups.
constexpr std::int64_t LONG_ENOUGH_NS = 20'000'000;
constexpr std::size_t TIMED_RUNS = 5;

}  // namespace

std::int32_t calibrationLoopLength(Single speedFactor) {
  return toInt32(Extended{CALIBRATION_BASE_LENGTH} * Extended{speedFactor});
}

Extended measureCountingSeconds(CountingLoop& loop, std::int32_t increments) {
  const auto timeRun = [&loop](std::int32_t run) {
    const std::int64_t start_ns = loop.stopwatchNs();
    loop.run(run);
    return loop.stopwatchNs() - start_ns;
  };
  std::int32_t run = increments > 0 ? increments : 1;
  std::array<std::int64_t, TIMED_RUNS> elapsed_ns{};
  elapsed_ns[0] = timeRun(run);
  while (elapsed_ns[0] < LONG_ENOUGH_NS && run <= std::numeric_limits<std::int32_t>::max() / 2) {
    run *= 2;
    elapsed_ns[0] = timeRun(run);
  }
  // The median of a few runs: one run that the scheduler interrupted, or that a frequency
  // change sped up, does not set the pace of the whole game.
  for (std::size_t i = 1; i < TIMED_RUNS; ++i) elapsed_ns[i] = timeRun(run);
  std::nth_element(elapsed_ns.begin(), elapsed_ns.begin() + TIMED_RUNS / 2, elapsed_ns.end());
  return Extended{elapsed_ns[TIMED_RUNS / 2]} * increments / run / NS_PER_SECOND;
}

std::int32_t delayCountFor(Extended measured_s) {
  const Single e = toSingle(abs(measured_s) / 10);
  constexpr auto LARGEST = std::numeric_limits<std::int32_t>::max();
  constexpr auto SMALLEST = std::numeric_limits<std::int32_t>::min();
  if (e == 0) return LARGEST;
  const Extended count = (Extended{STEP_SECONDS} - Extended{e} / Extended{4.5}) /
                         (Extended{LOOP_OVERHEAD} * Extended{e}) * 1000;
  if (!(count < LARGEST)) return LARGEST;
  if (!(count > SMALLEST)) return SMALLEST;
  return toInt32(count);
}

// delayCount passes at the measured pace last what the formula intends: an error in the
// measured time cancels out of that product.
void calibrateSpeed(CountingLoop& countingLoop, StartUpValues& startUp) {
  const std::int32_t increments = calibrationLoopLength(startUp.speedFactor);
  const Extended measured_s = measureCountingSeconds(countingLoop, increments);
  startUp.delayCount = delayCountFor(measured_s);
  countingLoop.setPassNs((measured_s * NS_PER_SECOND / increments).toDouble());
}

}  // namespace vorkadel
