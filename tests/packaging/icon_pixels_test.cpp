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

IconLook lookAt(int size, const std::vector<std::uint8_t>& pixels) {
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
    const IconLook look = lookAt(c.size, iconPixels(c.size));
    EXPECT_EQ(look.litBands, c.litBands) << c.size << " px";
    EXPECT_GE(look.narrowestRun, 2) << c.size << " px";
    EXPECT_LE(look.greyPercent, 30) << c.size << " px";
  }
}

// The web page's maskable icon: an opaque square that any launcher's mask may cut, black but
// for the ten rings, which stay inside the circle of 40 % of the size that every mask keeps.
TEST(IconPixels, MaskableIconKeepsTheRingsInsideTheSafeCircle) {
  for (const int size : {64, 180}) {
    const std::vector<std::uint8_t> pixels = maskableIconPixels(size);
    int outsideLit = 0;
    int transparent = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                static_cast<std::size_t>(x)) *
                               2;
        if (pixels[at + 1] != 255) ++transparent;
        const double dx = x + 0.5 - size / 2.0;
        const double dy = y + 0.5 - size / 2.0;
        if (dx * dx + dy * dy > 0.4 * 0.4 * size * size && pixels[at] != 0) ++outsideLit;
      }
    }
    EXPECT_EQ(transparent, 0) << size << " px";
    EXPECT_EQ(outsideLit, 0) << size << " px";
    EXPECT_EQ(lookAt(size, pixels).litBands, 10) << size << " px";
  }
}

}  // namespace
}  // namespace vorkadel
