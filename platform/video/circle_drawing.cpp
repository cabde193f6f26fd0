/*
 * Draws ellipses with whole-number steps: circleAspectOf turns an aspect into a fraction of 256,
 * and drawPixelEllipse walks one eighth of a circle, mirrors each point and squeezes one axis.
 */
#include "platform/video/circle_drawing.h"

#include <cmath>
#include <utility>

#include "platform/video/pixel_plot.h"

namespace vorkadel {

std::optional<CircleAspect> circleAspectOf(Single aspect) {
  if (std::isnan(aspect) || aspect < 0) return std::nullopt;
  const bool swap = aspect > 1;
  // Keeps the fraction within 0 to 256: aspect 2 gives 128 with the axes swapped.
  const Extended squeeze = swap ? Extended{1} / Extended{aspect} : Extended{aspect};
  return CircleAspect{toInt32(squeeze * 256), swap};
}

void drawPixelEllipse(ScreenImage& image, PixelPoint centre, std::int32_t radius,
                      CircleAspect aspect, std::uint8_t colour) {
  const std::int64_t a = aspect.fraction;
  // Rounds to the nearest pixel: with a = 107, v = 10 gives 1198 / 256 = 4.
  auto squeezed = [a](std::int64_t v) { return (v * a + 128) / 256; };
  auto plotFour = [&](std::int64_t across, std::int64_t down) {
    if (aspect.swapAxes) std::swap(across, down);
    plotClipped(image, centre.x + across, centre.y + down, colour);
    plotClipped(image, centre.x - across, centre.y + down, colour);
    plotClipped(image, centre.x + across, centre.y - down, colour);
    plotClipped(image, centre.x - across, centre.y - down, colour);
  };
  std::int64_t x = 0;
  std::int64_t y = radius;
  std::int64_t d = 1 - std::int64_t{radius};
  while (true) {
    plotFour(y, squeezed(x));
    plotFour(x, squeezed(y));
    // Tested after plotting, so radius 0 still draws the centre.
    if (x >= y) return;
    if (d >= 0) {
      d = d - 2 * y + 2;
      y = y - 1;
    }
    d = d + 2 * x + 3;
    x = x + 1;
  }
}

}  // namespace vorkadel
