#pragma once
// The midpoint ellipse of drawCircle: a circle of R pixels across, squeezed vertically by an
// aspect held as an 8-bit fraction.

#include <cstdint>
#include <optional>

#include "platform/core/numbers.h"
#include "platform/core/video_memory.h"
#include "platform/video/world_window.h"

namespace vorkadel {

struct CircleAspect {
  std::int32_t fraction = 256;  // A: the aspect (or its inverse) times 256
  bool swapAxes = false;        // the aspect was above 1: R runs vertically
};

// An aspect above 1 becomes its inverse with the axes swapped; nullopt for a negative or NaN
// aspect, which has no meaning as a squeeze.
std::optional<CircleAspect> circleAspectOf(Single aspect);

// Points off the screen are skipped.
void drawPixelEllipse(ScreenImage& image, PixelPoint centre, std::int32_t radius,
                      CircleAspect aspect, std::uint8_t colour);

}  // namespace vorkadel
