#pragma once
// The display adapter's memory: what the game has drawn, read by the backend to show it.
// The game thread changes it under the lock; a backend copies it out with snapshot().

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vorkadel {

inline constexpr int TEXT_COLUMNS = 80;
inline constexpr int TEXT_ROWS = 25;

struct TextCell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;  // text mode colours: background << 4 | foreground
};

struct ScreenImage {
  std::int16_t mode = 0;  // 0 text, 2 CGA 640x200, 3 Hercules 720x348
  int width = 0;          // 0 in the text mode
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height, row by row; 0 dark, 1 lit
  // The text mode's screen; in a graphics mode the character last printed into each cell.
  std::array<TextCell, TEXT_COLUMNS * TEXT_ROWS> text{};
  int cursorRow = 1;  // 1..25
  int cursorColumn = 1;
  bool cursorShown = false;
  std::uint64_t changeCount = 0;  // grows with every call that changes a pixel or a cell

  TextCell& cell(int row, int column) {
    return text[static_cast<std::size_t>((row - 1) * TEXT_COLUMNS + (column - 1))];
  }
  const TextCell& cell(int row, int column) const {
    return text[static_cast<std::size_t>((row - 1) * TEXT_COLUMNS + (column - 1))];
  }
  std::uint8_t& pixel(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
  std::uint8_t pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

class VideoMemory {
 public:
  // Exclusive access for one service call.
  class Access {
   public:
    explicit Access(VideoMemory& memory) : lock_(memory.mutex_), image_(memory.image_) {}
    ScreenImage& image() { return image_; }
    ScreenImage* operator->() { return &image_; }

   private:
    std::lock_guard<std::mutex> lock_;
    ScreenImage& image_;
  };

  Access access() { return Access(*this); }
  ScreenImage snapshot() const {
    std::lock_guard lock(mutex_);
    return image_;
  }
  // The same into a copy kept by the caller, whose storage it reuses.
  void copyTo(ScreenImage& copy) const {
    std::lock_guard lock(mutex_);
    copy = image_;
  }
  std::uint64_t changeCount() const {
    std::lock_guard lock(mutex_);
    return image_.changeCount;
  }

 private:
  mutable std::mutex mutex_;
  ScreenImage image_;
};

}  // namespace vorkadel
