#pragma once
// Pixel writes that leave out whatever lies off the screen, and the colour arguments' meaning.

#include <cstdint>

#include "platform/core/video_memory.h"

namespace vorkadel {

// The graphics modes have no way to change it: text and every colour -1 are lit.
inline constexpr std::uint8_t FOREGROUND_COLOUR = 1;

// -1 is the foreground; any other number keeps its lowest bit, all that a one-bit pixel holds.
inline std::uint8_t pixelColour(std::int16_t colour) {
  return colour == -1 ? FOREGROUND_COLOUR : static_cast<std::uint8_t>(colour & 1);
}

inline bool onScreen(const ScreenImage& image, std::int64_t x, std::int64_t y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

inline void plotClipped(ScreenImage& image, std::int64_t x, std::int64_t y, std::uint8_t colour) {
  if (onScreen(image, x, y)) image.pixel(static_cast<int>(x), static_cast<int>(y)) = colour;
}

}  // namespace vorkadel
