/*
 * Packs a rectangle of one-bit pixels into 16-bit words and puts it back by exclusive-or.
 * copyScreenToImage writes the header and rows, and imageSizeOf reads the header back and checks
 * it against the buffer's length. xorImageOntoScreen needs a size whose rows the buffer holds,
 * which is what imageSizeOf establishes.
 */
#include "platform/video/image_buffer.h"

namespace vorkadel {

namespace {

constexpr std::size_t HEADER_WORDS = 2;

// Rounds up to whole bytes: a width of 10 takes 2.
std::size_t rowBytes(int width) {
  return (static_cast<std::size_t>(width) + 7) / 8;
}

std::uint8_t imageByte(std::span<const std::uint16_t> buffer, std::size_t k) {
  const std::uint16_t word = buffer[HEADER_WORDS + k / 2];
  return static_cast<std::uint8_t>(k % 2 == 0 ? word & 0xFF : word >> 8);
}

void setImageByte(std::span<std::uint16_t> buffer, std::size_t k, std::uint8_t value) {
  std::uint16_t& word = buffer[HEADER_WORDS + k / 2];
  word = k % 2 == 0 ? static_cast<std::uint16_t>((word & 0xFF00) | value)
                    : static_cast<std::uint16_t>((word & 0x00FF) | (value << 8));
}

}  // namespace

// In bytes, not words: 10 x 3 pixels take 4 + 3 * 2 = 10 bytes, or 5 words.
std::size_t imageBytes(ImageSize size) {
  return 2 * HEADER_WORDS + static_cast<std::size_t>(size.height) * rowBytes(size.width);
}

void copyScreenToImage(const ScreenImage& image, PixelPoint topLeft, ImageSize size,
                       std::span<std::uint16_t> buffer) {
  buffer[0] = static_cast<std::uint16_t>(size.width);
  buffer[1] = static_cast<std::uint16_t>(size.height);
  const std::size_t bytesPerRow = rowBytes(size.width);
  for (int row = 0; row < size.height; ++row) {
    for (std::size_t byte = 0; byte < bytesPerRow; ++byte) {
      std::uint8_t bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int column = static_cast<int>(byte * 8) + bit;
        // The width test comes first, so the padding columns of the last byte read no pixel and
        // leave their bits 0.
        if (column < size.width && image.pixel(topLeft.x + column, topLeft.y + row) != 0) {
          bits = static_cast<std::uint8_t>(bits | (0x80 >> bit));
        }
      }
      setImageByte(buffer, static_cast<std::size_t>(row) * bytesPerRow + byte, bits);
    }
  }
}

std::optional<ImageSize> imageSizeOf(std::span<const std::uint16_t> buffer) {
  if (buffer.size() < HEADER_WORDS) return std::nullopt;
  // Read as signed, so a word from 0x8000 on becomes negative and is refused below.
  const ImageSize size{static_cast<std::int16_t>(buffer[0]), static_cast<std::int16_t>(buffer[1])};
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  if (imageBytes(size) > 2 * buffer.size()) return std::nullopt;
  return size;
}

void xorImageOntoScreen(ScreenImage& image, PixelPoint topLeft, ImageSize size,
                        std::span<const std::uint16_t> buffer) {
  const std::size_t bytesPerRow = rowBytes(size.width);
  for (int row = 0; row < size.height; ++row) {
    for (int column = 0; column < size.width; ++column) {
      const std::size_t k =
          static_cast<std::size_t>(row) * bytesPerRow + static_cast<std::size_t>(column) / 8;
      // Column 9 lies in the row's second byte, at bit 7 - 1 = 6, matching the 0x80 >> 1 with
      // which it was stored.
      if (((imageByte(buffer, k) >> (7 - column % 8)) & 1) != 0) {
        // Putting the same image at the same place twice restores the pixels.
        image.pixel(topLeft.x + column, topLeft.y + row) ^= 1;
      }
    }
  }
}

}  // namespace vorkadel
