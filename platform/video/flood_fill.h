#pragma once
// The span flood fill of floodFill: 4-connected, bounded by the border colour and the screen's
// edges, with an explicit stack so that a fill of the whole screen needs no deep recursion.

#include <cstdint>

#include "platform/core/video_memory.h"
#include "platform/video/world_window.h"

namespace vorkadel {

// Nothing happens when the start is off the screen or already has the border colour.
void fillPixelRegion(ScreenImage& image, PixelPoint start, std::uint8_t paint, std::uint8_t border);

}  // namespace vorkadel
