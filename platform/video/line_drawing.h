#pragma once
// Straight lines, box outlines and filled boxes between two pixel corners. Pixels off the
// screen are left out; a line far off the screen costs no more than one across it.

#include <cstdint>

#include "platform/core/video_memory.h"
#include "platform/video/world_window.h"

namespace vorkadel {

// A 16-bit line style: bit 15 decides the first pixel of a line, bit 14 the next, and so on
// round; a clear bit leaves its pixel as it was.
inline constexpr std::uint16_t SOLID_STYLE = 0xFFFF;

void drawPixelLine(ScreenImage& image, PixelPoint from, PixelPoint to, std::uint8_t colour,
                   std::uint16_t style);
void drawPixelOutline(ScreenImage& image, PixelPoint corner1, PixelPoint corner2,
                      std::uint8_t colour, std::uint16_t style);
// Both corners included.
void fillPixelBox(ScreenImage& image, PixelPoint corner1, PixelPoint corner2, std::uint8_t colour);

}  // namespace vorkadel
