#pragma once
// The documented rule of the window's picture, for the tests that check what is shown: the
// picture enlarged by whole factors, then sampled linearly at each shown pixel's centre, edges
// clamped, as a GPU draws it.

#include <algorithm>
#include <cmath>

#include "platform/host/png_file.h"
#include "platform/sdl/window_layout.h"

namespace vorkadel {

// A picture of the size with about a third of its pixels lit, the same for the same seed.
inline GrayPicture patterned(Size size, unsigned seed) {
  GrayPicture picture{size.width, size.height, {}};
  picture.pixels.resize(static_cast<std::size_t>(size.width * size.height));
  for (std::uint8_t& pixel : picture.pixels) {
    seed = seed * 1103515245u + 12345u;
    pixel = (seed >> 16) % 3 == 0 ? 255 : 0;
  }
  return picture;
}

// The lit share, 0 to 256, of the shown pixel x, y when the picture is shown at the size.
inline double gpuShare(const GrayPicture& picture, Size shown, int x, int y) {
  const Size enlarged = crispSize({picture.width, picture.height}, shown);
  const int kx = enlarged.width / picture.width, ky = enlarged.height / picture.height;
  const auto lit = [&](int ex, int ey) {
    ex = std::clamp(ex, 0, enlarged.width - 1);
    ey = std::clamp(ey, 0, enlarged.height - 1);
    return picture.pixels[static_cast<std::size_t>(ey / ky * picture.width + ex / kx)] ? 1.0 : 0.0;
  };
  const double u = (x + 0.5) * enlarged.width / shown.width - 0.5;
  const double v = (y + 0.5) * enlarged.height / shown.height - 0.5;
  const int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
  const double fu = u - u0, fv = v - v0;
  return 256 * ((1 - fv) * ((1 - fu) * lit(u0, v0) + fu * lit(u0 + 1, v0)) +
                fv * ((1 - fu) * lit(u0, v0 + 1) + fu * lit(u0 + 1, v0 + 1)));
}

}  // namespace vorkadel
