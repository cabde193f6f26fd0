#pragma once
// The world window: world coordinates laid over the whole graphics screen, y growing downward,
// and the rounding by which a world point becomes a pixel.

#include <cstdint>
#include <optional>

#include "platform/core/numbers.h"

namespace vorkadel {

struct PixelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Mapped coordinates are held within this bound, far beyond any screen, so that a point far
// off the screen stays off it without overflowing the line and box arithmetic.
inline constexpr std::int32_t PIXEL_LIMIT = 1 << 28;

struct WorldWindow {
  Single x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x1 < x2, y1 < y2
  double sx = 0, sy = 0;                  // (W - 1) / (x2 - x1), (H - 1) / (y2 - y1)
};

// The window over a screen of width x height pixels, corners in any order; nullopt when the
// corners coincide in x or in y, or are not finite numbers.
std::optional<WorldWindow> makeWorldWindow(Single x1, Single y1, Single x2, Single y2, int width,
                                           int height);

// Without a window, world coordinates are pixel coordinates.
PixelPoint worldToPixel(const std::optional<WorldWindow>& window, std::int16_t x, std::int16_t y);

// The radius in pixels, the nearest integer of radius * sx, before any range check.
Extended radiusToPixels(const std::optional<WorldWindow>& window, Single radius);

}  // namespace vorkadel
