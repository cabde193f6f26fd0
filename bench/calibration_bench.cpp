// The speed calibration on the real counting loop, and the aim dot's counted wait that follows
// from it: the wait per step measured beside the one the formula intends, (0.016 - e/4.5)/1.1 s
// scaled by 10 000 / N. The Hercules mode times N = 11 500 passes for its e, so its steps are
// meant to be 1.15 times shorter than the CGA mode's.

#include <benchmark/benchmark.h>

#include "app/speed_calibration.h"
#include "app/start_up_display.h"
#include "bench/real_time_machine.h"

namespace vorkadel {
namespace {

constexpr double MS_PER_S = 1e3;

void compareWaits(benchmark::State& state, Single speedFactor) {
  RealTimeMachine machine;
  CountingLoop loop(machine);
  const std::int32_t increments = calibrationLoopLength(speedFactor);
  const Extended measured_s = measureCountingSeconds(loop, increments);
  const std::int32_t delayCount = delayCountFor(measured_s);
  const Single e = toSingle(measured_s / 10);
  loop.setPassNs(measured_s.toDouble() * 1e9 / increments);

  std::int64_t waited_ns = 0;
  for (auto _ : state) {
    const std::int64_t start_ns = hostMonotonicNs();
    loop.wait(delayCount);
    waited_ns += hostMonotonicNs() - start_ns;
  }
  const double measured_ms = double(waited_ns) / 1e6 / double(state.iterations());
  constexpr Extended BASE_INCREMENTS = 10000;
  const double intended_ms = ((Extended{0.016f} - Extended{e} / Extended{4.5}) / Extended{1.1f} *
                              BASE_INCREMENTS / increments)
                                 .toDouble() *
                             MS_PER_S;
  state.counters["delayCount"] = delayCount;
  state.counters["measured_ms"] = measured_ms;
  state.counters["intended_ms"] = intended_ms;
  state.counters["ratio"] = measured_ms / intended_ms;
}

void BM_AimStepWaitCga(benchmark::State& state) {
  compareWaits(state, CGA_SPEED_FACTOR);
}
void BM_AimStepWaitHercules(benchmark::State& state) {
  compareWaits(state, HERCULES_SPEED_FACTOR);
}

void BM_Calibration(benchmark::State& state) {
  RealTimeMachine machine;
  CountingLoop loop(machine);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        delayCountFor(measureCountingSeconds(loop, calibrationLoopLength(CGA_SPEED_FACTOR))));
  }
}

BENCHMARK(BM_AimStepWaitCga)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AimStepWaitHercules)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Calibration)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vorkadel

BENCHMARK_MAIN();
