/*
 * Fills a region row by row from a stack of seed pixels. Each seed still open when popped grows
 * into the widest span of its row, which is marked and painted, and the rows above and below then
 * supply new seeds. The fill ends when the stack is empty.
 */
#include "platform/video/flood_fill.h"

#include <vector>

#include "platform/video/pixel_plot.h"

namespace vorkadel {

namespace {

class SpanFill {
 public:
  SpanFill(ScreenImage& image, std::uint8_t paint, std::uint8_t border)
      : image_(image),
        paint_(paint),
        border_(border),
        visited_(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {}

  void run(PixelPoint start) {
    seeds_.push_back(start);
    while (!seeds_.empty()) {
      const PixelPoint seed = seeds_.back();
      seeds_.pop_back();
      // Tested again because another seed's span may have covered this pixel while it waited.
      if (fillable(seed.x, seed.y)) fillSpan(seed);
    }
  }

 private:
  // A painted pixel stays fillable when paint and border differ, hence the visited marks.
  bool fillable(int x, int y) const {
    // The screen test comes first, as the other two index by x and y.
    return onScreen(image_, x, y) && !visited_[index(x, y)] && image_.pixel(x, y) != border_;
  }
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
           static_cast<std::size_t>(x);
  }

  void fillSpan(PixelPoint seed) {
    int left = seed.x;
    while (fillable(left - 1, seed.y)) --left;
    int right = seed.x;
    while (fillable(right + 1, seed.y)) ++right;
    for (int x = left; x <= right; ++x) {
      visited_[index(x, seed.y)] = true;
      image_.pixel(x, seed.y) = paint_;
    }
    // With left..right = 3..8 and a border pixel at 5 in that row, seeds go to 3 and 6. A run that
    // reaches past the span is widened later by fillSpan.
    pushRuns(left, right, seed.y - 1);
    pushRuns(left, right, seed.y + 1);
  }

  // One seed for each run of fillable pixels of the row within left..right.
  void pushRuns(int left, int right, int y) {
    bool inRun = false;
    for (int x = left; x <= right; ++x) {
      const bool open = fillable(x, y);
      if (open && !inRun) seeds_.push_back(PixelPoint{x, y});
      inRun = open;
    }
  }

  ScreenImage& image_;
  std::uint8_t paint_ = 0;
  std::uint8_t border_ = 0;
  std::vector<bool> visited_;
  std::vector<PixelPoint> seeds_;
};

}  // namespace

void fillPixelRegion(ScreenImage& image, PixelPoint start, std::uint8_t paint,
                     std::uint8_t border) {
  if (!onScreen(image, start.x, start.y) || image.pixel(start.x, start.y) == border) return;
  SpanFill(image, paint, border).run(start);
}

}  // namespace vorkadel
