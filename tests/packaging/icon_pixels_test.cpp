#include "tools/packaging/icon_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

namespace vorkadel {
namespace {

struct IconLook {
  int litBands = 0;      // runs of lit pixels along the middle row
  int narrowestRun = 0;  // pixels, of the lit and dark runs inside the disc's rim
  int greyPercent = 0;   // of the opaque pixels, those neither clearly lit nor clearly dark
};

IconLook lookAt(int size) {
  const std::vector<std::uint8_t> pixels = iconPixels(size);
  const auto at = [size](int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
            static_cast<std::size_t>(x)) *
           2;
  };
  const auto grey = [&](int x, int y) { return pixels[at(x, y)]; };
  const auto alpha = [&](int x, int y) { return pixels[at(x, y) + 1]; };
  IconLook look;
  int opaque = 0;
  int greys = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (alpha(x, y) < 255) continue;
      ++opaque;
      if (grey(x, y) > 64 && grey(x, y) < 192) ++greys;
    }
  }
  look.greyPercent = 100 * greys / opaque;
  look.narrowestRun = size;
  const int middle = size / 2;
  bool wasLit = false;
  int run = 0;
  for (int x = 0; x < size; ++x) {
    const bool lit = grey(x, middle) >= 128 && alpha(x, middle) == 255;
    if (lit != wasLit && x > 0) {
      if (wasLit) ++look.litBands;
      if (wasLit || look.litBands > 0) look.narrowestRun = std::min(look.narrowestRun, run);
      run = 0;
    }
    wasLit = lit;
    ++run;
  }
  return look;
}

// The target reads as one at every size: ten rings where there is room, three thick bands on a
// panel's 16 to 24 pixels instead of a grey disc.
TEST(IconPixels, DrawsATargetForEachSize) {
  struct Case {
    int size;
    int litBands;
  };
  for (const Case c : {Case{16, 3}, Case{22, 3}, Case{24, 3}, Case{48, 10}, Case{64, 10}}) {
    const IconLook look = lookAt(c.size);
    EXPECT_EQ(look.litBands, c.litBands) << c.size << " px";
    EXPECT_GE(look.narrowestRun, 2) << c.size << " px";
    EXPECT_LE(look.greyPercent, 30) << c.size << " px";
  }
}

}  // namespace
}  // namespace vorkadel
