// The window's picture drawn on the processor at 1920x1080 (shown in 1440x1080): a whole
// picture, as after a clear or a resize, and the rows that one aim dot step changes.

#include <benchmark/benchmark.h>

#include <numeric>

#include "platform/sdl/picture_scaler.h"

namespace vorkadel {
namespace {

constexpr Size CGA_PICTURE{640, 200};
constexpr Size SHOWN{1440, 1080};

GrayPicture stripes() {
  GrayPicture picture{CGA_PICTURE.width, CGA_PICTURE.height, {}};
  picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = i % 7 < 3 ? 255 : 0;
  return picture;
}

void scaleRows(benchmark::State& state, int firstRow, int lastRow) {
  BlendPalette palette{};
  std::iota(palette.begin(), palette.end(), 0u);
  PictureScaler scaler;
  scaler.configure(CGA_PICTURE, SHOWN, palette);
  const GrayPicture picture = stripes();
  std::vector<std::uint32_t> area(static_cast<std::size_t>(SHOWN.width * SHOWN.height));
  const RowSpan rows = scaler.shownRows(firstRow, lastRow);
  for (auto _ : state) {
    scaler.scale(picture, rows, area.data(), SHOWN.width);
    benchmark::DoNotOptimize(area.data());
  }
  state.counters["rows"] = rows.end - rows.begin;
}

void BM_ScaleWholePicture(benchmark::State& state) {
  scaleRows(state, 0, CGA_PICTURE.height - 1);
}
// The dot is 4 picture rows high; a step moves it at most 10 world units, 2 rows.
void BM_ScaleOneAimStep(benchmark::State& state) {
  scaleRows(state, 100, 106);
}

BENCHMARK(BM_ScaleWholePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleOneAimStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorkadel

BENCHMARK_MAIN();
