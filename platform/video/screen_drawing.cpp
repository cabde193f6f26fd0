// The drawing services: lines and boxes, points, circles, fills and exclusive-or images.

#include <algorithm>

#include "platform/video/circle_drawing.h"
#include "platform/video/flood_fill.h"
#include "platform/video/image_buffer.h"
#include "platform/video/line_drawing.h"
#include "platform/video/mode_geometry.h"
#include "platform/video/pixel_plot.h"
#include "platform/video/screen.h"

namespace vorkadel {

namespace {

// The values are the numbers drawLine takes as its kind, and its range check runs before the cast,
// so one of these three always comes out. A new kind needs the check and the switch changed
// together.
enum class LineKind { Line = 0, Outline = 1, FilledBox = 2 };

// The pixel arithmetic of the circle holds radii below 2^15.
constexpr Extended RADIUS_LIMIT_PIXELS = 32768;

}  // namespace

// The kind is checked before the video memory is opened, so a refused call draws nothing. A call
// that gets through raises changeCount even when no pixel took a new value, unlike plotPoint.
void Screen::drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                      std::int16_t colour, std::int16_t style, std::int16_t kind) {
  if (!requireGraphics()) return;
  if (kind < 0 || kind > 2) return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  const PixelPoint from = toPixel(x1, y1);
  const PixelPoint to = toPixel(x2, y2);
  const std::uint8_t pixel = pixelColour(colour);
  // The cast keeps the 16 bits as they are: a style of -1 becomes 0xFFFF, a pattern with every bit
  // set.
  const auto pattern = static_cast<std::uint16_t>(style);
  auto video = machine_.video().access();
  switch (static_cast<LineKind>(kind)) {
    case LineKind::Line:
      drawPixelLine(video.image(), from, to, pixel, pattern);
      break;
    case LineKind::Outline:
      drawPixelOutline(video.image(), from, to, pixel, pattern);
      break;
    case LineKind::FilledBox:  // a filled box is always solid
      fillPixelBox(video.image(), from, to, pixel);
      break;
  }
  ++video->changeCount;
}

// A point off the screen is dropped without an error. A pixel that already has the foreground
// colour leaves changeCount alone, so plotting it again does not count as a new picture.
void Screen::plotPoint(std::int16_t x, std::int16_t y) {
  if (!requireGraphics()) return;
  const PixelPoint point = toPixel(x, y);
  auto video = machine_.video().access();
  if (!onScreen(video.image(), point.x, point.y)) return;
  std::uint8_t& pixel = video->pixel(point.x, point.y);
  if (pixel == FOREGROUND_COLOUR) return;
  pixel = FOREGROUND_COLOUR;
  ++video->changeCount;
}

void Screen::drawCircle(std::int16_t x, std::int16_t y, Single radius, std::int16_t colour,
                        std::optional<Single> aspect) {
  if (!requireGraphics()) return;
  // Negated so that NaN, which fails every comparison, is refused along with negative radii; 0
  // passes.
  if (!(radius >= 0)) return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  // The aspect counts for this circle only; without one the mode's own applies.
  const std::optional<CircleAspect> squeeze =
      aspect ? circleAspectOf(*aspect) : CircleAspect{modeGeometry(mode_).defaultAspect, false};
  if (!squeeze) return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  const Extended radius_px = radiusToPixels(window_, radius);
  // The test sees the radius already scaled and rounded: at a scale of 2, 16383 becomes 32766 and
  // passes, while 16384 becomes 32768 and overflows. It also keeps the narrowing to 32 bits below
  // exact.
  if (!(radius_px < RADIUS_LIMIT_PIXELS)) return errors_.raise(error::OVERFLOW_ERROR);
  const PixelPoint centre = toPixel(x, y);
  auto video = machine_.video().access();
  drawPixelEllipse(video.image(), centre, static_cast<std::int32_t>(radius_px.toInt64()), *squeeze,
                   pixelColour(colour));
  ++video->changeCount;
}

void Screen::floodFill(std::int16_t x, std::int16_t y, std::int16_t paint, std::int16_t border) {
  if (!requireGraphics()) return;
  const std::uint8_t paintPixel = pixelColour(paint);
  // A border of -1 makes the paint's own pixel value the border.
  const std::uint8_t borderPixel = border == -1 ? paintPixel : pixelColour(border);
  const PixelPoint start = toPixel(x, y);
  auto video = machine_.video().access();
  fillPixelRegion(video.image(), start, paintPixel, borderPixel);
  ++video->changeCount;
}

void Screen::captureImage(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                          std::span<std::uint16_t> image) {
  if (!requireGraphics()) return;
  const PixelPoint corner1 = toPixel(x1, y1);
  const PixelPoint corner2 = toPixel(x2, y2);
  // Sorting after the mapping lets the caller name any two opposite corners, and lets two screen
  // checks vouch for the whole rectangle.
  const PixelPoint topLeft{std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y)};
  const PixelPoint bottomRight{std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y)};
  auto video = machine_.video().access();
  if (!onScreen(video.image(), topLeft.x, topLeft.y) ||
      !onScreen(video.image(), bottomRight.x, bottomRight.y)) {
    return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  }
  // Both corners belong to the image, hence the + 1: x from 10 to 17 is 8 pixels wide, and equal
  // corners give a single pixel.
  const ImageSize size{bottomRight.x - topLeft.x + 1, bottomRight.y - topLeft.y + 1};
  // The array counts 16-bit words, so 10 elements offer 20 bytes. A longer array than needed is
  // accepted, and a short one is refused before anything is written to it.
  if (imageBytes(size) > 2 * image.size()) return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  copyScreenToImage(video.image(), topLeft, size, image);
}

void Screen::putImageXor(std::int16_t x, std::int16_t y, std::span<const std::uint16_t> image) {
  if (!requireGraphics()) return;
  const std::optional<ImageSize> size = imageSizeOf(image);
  if (!size) return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  const PixelPoint topLeft = toPixel(x, y);
  auto video = machine_.video().access();
  // The far corner is inclusive: an image 8 wide at x 312 ends at 319. The sums are made in 64
  // bits so that a large width or height cannot wrap round to a position on the screen.
  if (!onScreen(video.image(), topLeft.x, topLeft.y) ||
      !onScreen(video.image(), std::int64_t{topLeft.x} + size->width - 1,
                std::int64_t{topLeft.y} + size->height - 1)) {
    return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  }
  xorImageOntoScreen(video.image(), topLeft, *size, image);
  ++video->changeCount;
}

}  // namespace vorkadel
