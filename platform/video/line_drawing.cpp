/*
 * Draws styled lines, outlines made of four such lines, and filled boxes. A line takes one step
 * for each pixel of its longer axis; visibleSteps first cuts the steps down to those on the screen
 * along that axis, and plotClipped drops what is off along the other. Step numbers keep counting
 * from the line's true start, so clipping shifts neither its slope nor its style.
 */
#include "platform/video/line_drawing.h"

#include <algorithm>
#include <cstdlib>

#include "platform/video/pixel_plot.h"

namespace vorkadel {

namespace {

struct StepRange {
  std::int64_t first = 0;
  // A last below first means no steps, as in these defaults.
  std::int64_t last = -1;
};

// The steps i in 0..steps at which start + i * direction lies in 0..size-1.
StepRange visibleSteps(std::int64_t start, std::int64_t direction, std::int64_t steps,
                       std::int64_t size) {
  StepRange range;
  // Only the direction's sign counts, so the caller must pass the longer axis, which moves one
  // pixel a step. With size 640, start -5 going right first shows at step 5, and start 645 going
  // left at step 6, on pixel 639.
  if (direction > 0) {
    range.first = -start;
    range.last = size - 1 - start;
  } else {
    range.first = start - (size - 1);
    range.last = start;
  }
  range.first = std::max<std::int64_t>(range.first, 0);
  range.last = std::min(range.last, steps);
  return range;
}

// i * delta / steps to the nearest integer, halves away from the start.
std::int64_t minorOffset(std::int64_t i, std::int64_t delta, std::int64_t steps) {
  // Worked on the magnitude because integer division cuts towards 0: i = 1, delta = 1, steps = 2
  // gives 4 / 4 = 1, and delta = -1 gives -1. On the longer axis the result is i itself.
  const std::int64_t magnitude = (2 * i * std::abs(delta) + steps) / (2 * steps);
  return delta < 0 ? -magnitude : magnitude;
}

bool styleDraws(std::uint16_t style, std::int64_t i) {
  return ((style >> (15 - i % 16)) & 1) != 0;
}

}  // namespace

void drawPixelLine(ScreenImage& image, PixelPoint from, PixelPoint to, std::uint8_t colour,
                   std::uint16_t style) {
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  const std::int64_t steps = std::max(std::abs(dx), std::abs(dy));
  // A single point is handled here, before minorOffset would divide by 0 steps.
  if (steps == 0) {
    if (styleDraws(style, 0)) plotClipped(image, from.x, from.y, colour);
    return;
  }
  // Walk only the steps whose major coordinate is on the screen.
  const bool alongX = std::abs(dx) >= std::abs(dy);
  const StepRange range = alongX ? visibleSteps(from.x, dx, steps, image.width)
                                 : visibleSteps(from.y, dy, steps, image.height);
  for (std::int64_t i = range.first; i <= range.last; ++i) {
    if (!styleDraws(style, i)) continue;
    plotClipped(image, from.x + minorOffset(i, dx, steps), from.y + minorOffset(i, dy, steps),
                colour);
  }
}

void drawPixelOutline(ScreenImage& image, PixelPoint corner1, PixelPoint corner2,
                      std::uint8_t colour, std::uint16_t style) {
  const PixelPoint corner3{corner2.x, corner1.y};
  const PixelPoint corner4{corner1.x, corner2.y};
  // Each side begins its style anew at its first corner. A corner belongs to two sides, so it is
  // painted when either side's style draws it.
  drawPixelLine(image, corner1, corner3, colour, style);
  drawPixelLine(image, corner3, corner2, colour, style);
  drawPixelLine(image, corner2, corner4, colour, style);
  drawPixelLine(image, corner4, corner1, colour, style);
}

void fillPixelBox(ScreenImage& image, PixelPoint corner1, PixelPoint corner2, std::uint8_t colour) {
  // A box wholly off the screen ends with left above right or top above bottom, so the loops do
  // nothing: corners at x = -20 and -5 give 0 and -5.
  const int left = std::max(std::min(corner1.x, corner2.x), 0);
  const int right = std::min(std::max(corner1.x, corner2.x), image.width - 1);
  const int top = std::max(std::min(corner1.y, corner2.y), 0);
  const int bottom = std::min(std::max(corner1.y, corner2.y), image.height - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) image.pixel(x, y) = colour;
  }
}

}  // namespace vorkadel
