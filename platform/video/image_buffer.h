#pragma once
// The image buffer of captureImage and putImageXor: word 0 the width in pixels, word 1 the
// height, then the rows top to bottom, ceil(width / 8) bytes each, the leftmost pixel in the
// most significant bit. The bytes lie in the 16-bit words as the PC's memory held them: byte 0
// of the rows is the low byte of word 2.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/core/video_memory.h"
#include "platform/video/world_window.h"

namespace vorkadel {

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Header and rows together.
std::size_t imageBytes(ImageSize size);

// The buffer must hold imageBytes(size); the rectangle must lie on the screen. Row bits
// beyond the width are 0; a half-used last word keeps its other byte.
void copyScreenToImage(const ScreenImage& image, PixelPoint topLeft, ImageSize size,
                       std::span<std::uint16_t> buffer);

// nullopt for a header with a size of 0 or below, or rows that the buffer does not hold.
std::optional<ImageSize> imageSizeOf(std::span<const std::uint16_t> buffer);

// The image must lie on the screen.
void xorImageOntoScreen(ScreenImage& image, PixelPoint topLeft, ImageSize size,
                        std::span<const std::uint16_t> buffer);

}  // namespace vorkadel
