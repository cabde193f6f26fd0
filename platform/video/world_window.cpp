#include "platform/video/world_window.h"

#include <algorithm>
#include <cmath>

namespace vorkadel {

namespace {

// For corners of like magnitude the difference of two singles is exact in double precision,
// so the quotient is the double nearest the true scale.
double scaleOf(int pixels, Single low, Single high) {
  return static_cast<double>(pixels - 1) / (static_cast<double>(high) - static_cast<double>(low));
}

// The product of an offset below 2^11 and a 53-bit scale fits the 64-bit mantissa, so the
// rounding sees the exact product: 500 * 0.719 lands just below 359.5, not on it.
std::int32_t nearestPixel(Extended offset, double scale) {
  const Extended product = offset * static_cast<Extended>(scale);
  if (!(product > -PIXEL_LIMIT)) return -PIXEL_LIMIT;  // NaN too
  if (product > PIXEL_LIMIT) return PIXEL_LIMIT;
  return toInt32(product);
}

}  // namespace

std::optional<WorldWindow> makeWorldWindow(Single x1, Single y1, Single x2, Single y2, int width,
                                           int height) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    return std::nullopt;
  }
  if (x1 == x2 || y1 == y2) return std::nullopt;
  WorldWindow window;
  window.x1 = std::min(x1, x2);
  window.x2 = std::max(x1, x2);
  window.y1 = std::min(y1, y2);
  window.y2 = std::max(y1, y2);
  window.sx = scaleOf(width, window.x1, window.x2);
  window.sy = scaleOf(height, window.y1, window.y2);
  return window;
}

PixelPoint worldToPixel(const std::optional<WorldWindow>& window, std::int16_t x, std::int16_t y) {
  if (!window) return PixelPoint{x, y};
  return PixelPoint{
      nearestPixel(static_cast<Extended>(x) - static_cast<Extended>(window->x1), window->sx),
      nearestPixel(static_cast<Extended>(y) - static_cast<Extended>(window->y1), window->sy)};
}

Extended radiusToPixels(const std::optional<WorldWindow>& window, Single radius) {
  const Extended scale = window ? static_cast<Extended>(window->sx) : Extended{1};
  return roundHalfEven(static_cast<Extended>(radius) * scale);
}

}  // namespace vorkadel
