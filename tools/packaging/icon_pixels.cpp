#include "tools/packaging/icon_pixels.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "shooting/target_screen.h"

namespace vorkadel {

namespace {

constexpr int SUBSAMPLES = 8;  // per pixel and axis
// A maskable icon's safe zone: a circle of 40 % of the icon's size around the centre.
constexpr double MASKABLE_SAFE_RADIUS = 0.4;

// A disc of one colour, filled over the larger ones before it.
struct Band {
  double radius = 0;
  bool lit = false;
};

// Under 32 pixels ten rings of a pixel or less blur into a grey disc: a small icon has three
// bands, each two pixels or more at 16, with the dark rim that sets it off a light panel and a
// lit band that sets it off a dark one.
constexpr int SMALL_ICON_LIMIT = 32;
constexpr std::array<Band, 3> SMALL_ICON_BANDS{{{170, true}, {110, false}, {50, true}}};

std::vector<Band> bandsFor(int size) {
  if (size < SMALL_ICON_LIMIT) return {SMALL_ICON_BANDS.begin(), SMALL_ICON_BANDS.end()};
  std::vector<Band> bands;
  for (const TargetRing& ring : CGA_RINGS) {
    bands.push_back({ring.radius, ring.colour != 0});
  }
  return bands;
}

// Lit or dark at a distance from the centre: the innermost band that reaches it.
bool litAt(const std::vector<Band>& bands, double distance) {
  bool lit = false;
  for (const Band& band : bands) {
    if (distance <= band.radius) lit = band.lit;
  }
  return lit;
}

// The disc fills the given share of the square's half width; an opaque icon is black around it.
std::vector<std::uint8_t> drawnPixels(int size, double discShare, bool opaque) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) *
                                   2);
  const double halfWidth = ICON_DISC_RADIUS / discShare;
  const double unitsPerSample = 2 * halfWidth / (size * SUBSAMPLES);
  const std::vector<Band> bands = bandsFor(static_cast<int>(size * discShare));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int inside = 0;
      int lit = 0;
      for (int sy = 0; sy < SUBSAMPLES; ++sy) {
        for (int sx = 0; sx < SUBSAMPLES; ++sx) {
          const double dx = ((x * SUBSAMPLES + sx) + 0.5) * unitsPerSample - halfWidth;
          const double dy = ((y * SUBSAMPLES + sy) + 0.5) * unitsPerSample - halfWidth;
          const double distance = std::hypot(dx, dy);
          if (distance > ICON_DISC_RADIUS) continue;
          ++inside;
          if (litAt(bands, distance)) ++lit;
        }
      }
      const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                       static_cast<std::size_t>(x)) *
                      2;
      const int samples = SUBSAMPLES * SUBSAMPLES;
      if (opaque) {
        pixels[at] = static_cast<std::uint8_t>(255 * lit / samples);
        pixels[at + 1] = 255;
      } else {
        pixels[at] = static_cast<std::uint8_t>(inside ? 255 * lit / inside : 0);
        pixels[at + 1] = static_cast<std::uint8_t>(255 * inside / samples);
      }
    }
  }
  return pixels;
}

}  // namespace

std::vector<std::uint8_t> iconPixels(int size) {
  return drawnPixels(size, 1, false);
}

std::vector<std::uint8_t> maskableIconPixels(int size) {
  return drawnPixels(size, 2 * MASKABLE_SAFE_RADIUS, true);
}

}  // namespace vorkadel
