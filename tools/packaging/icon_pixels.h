#pragma once
// The program's icon as pixels: the target of the CGA screen seen round, white and black bands
// on a black disc, smoothed; under 32 pixels with fewer, thicker bands, as ten rings of a
// pixel or less would blur into a grey disc.

#include <cstdint>
#include <vector>

namespace vorkadel {

// The black disc behind the rings reaches a little beyond the outermost ring (world units).
inline constexpr double ICON_DISC_RADIUS = 200;

// Grey and alpha per pixel, row by row, each the share of the pixel's subsamples.
std::vector<std::uint8_t> iconPixels(int size);
// The maskable icon (the web page's): a black square, opaque, with the disc inside the
// central circle that every launcher's mask keeps.
std::vector<std::uint8_t> maskableIconPixels(int size);

}  // namespace vorkadel
