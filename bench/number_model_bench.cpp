// What the software extended type costs: the world-to-pixel mapping that every drawing call
// makes, and the operations of the game's formulas, beside the same formulas in long double
// (which is the x87 format only on x86).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "platform/core/numbers.h"
#include "platform/video/world_window.h"

namespace vorkadel {
namespace {

constexpr int POINTS = 1000;

void BM_WorldToPixel(benchmark::State& state) {
  const std::optional<WorldWindow> window = makeWorldWindow(-500, -500, 500, 500, 640, 200);
  for (auto _ : state) {
    for (std::int16_t i = 0; i < POINTS; ++i) {
      benchmark::DoNotOptimize(worldToPixel(window, static_cast<std::int16_t>(i - 500), i));
    }
  }
  state.SetItemsProcessed(state.iterations() * POINTS);
}

// The shot's points: a root, a division and a floor, as the scoring computes them.
template <typename Number, typename Root, typename Floor>
void scorePoints(benchmark::State& state, Root root, Floor floor) {
  for (auto _ : state) {
    for (int i = 0; i < POINTS; ++i) {
      const Number x = i - 500;
      const Number y = 250 - i / 4;
      benchmark::DoNotOptimize(floor((root(x * x + y * y) + Number{9.5}) / Number{20}));
    }
  }
  state.SetItemsProcessed(state.iterations() * POINTS);
}

void BM_ScoreFormulaExtended(benchmark::State& state) {
  scorePoints<Extended>(
      state, [](Extended v) { return sqrt(v); }, [](Extended v) { return floorOf(v); });
}

void BM_ScoreFormulaLongDouble(benchmark::State& state) {
  scorePoints<long double>(
      state, [](long double v) { return std::sqrt(v); },
      [](long double v) { return std::floor(v); });
}

BENCHMARK(BM_WorldToPixel);
BENCHMARK(BM_ScoreFormulaExtended);
BENCHMARK(BM_ScoreFormulaLongDouble);

}  // namespace
}  // namespace vorkadel

BENCHMARK_MAIN();
