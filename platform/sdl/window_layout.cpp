/*
 * Works out window sizes and picture positions in whole pixels, without any state; picturePlace
 * chooses between whole factors and the letterbox.
 */
#include "platform/sdl/window_layout.h"

#include <algorithm>

#include "platform/video/whole_pixels.h"

namespace vorkadel {

namespace {

constexpr int SHAPE_WIDTH = 4;
constexpr int SHAPE_HEIGHT = 3;

// Rounds up: 320 to 720 gives (720 + 319) / 320 = 3. from must be above 0.
int wholeFactorAtLeast(int from, int to) {
  return std::max(1, (to + from - 1) / from);
}

}  // namespace

Size baseWindowSize(int adapterWidth) {
  return {adapterWidth, adapterWidth * SHAPE_HEIGHT / SHAPE_WIDTH};
}

int zoomToFit(Size base, Size desktop) {
  if (base.width <= 0 || base.height <= 0) return 1;
  // A 1920x1080 desktop holds 640x480 three times across but twice down, so the zoom is 2.
  return std::max(1, std::min(desktop.width / base.width, desktop.height / base.height));
}

Placement letterbox(Size window) {
  // A 1000x600 window gives width min(1000, 800) and height min(600, 750), so 800x600 at x 100.
  const int width = std::min(window.width, window.height * SHAPE_WIDTH / SHAPE_HEIGHT);
  const int height = std::min(window.height, window.width * SHAPE_HEIGHT / SHAPE_WIDTH);
  // At least one pixel each way, even for a window of size 0.
  const Size shown{std::max(width, 1), std::max(height, 1)};
  return {(window.width - shown.width) / 2, (window.height - shown.height) / 2, shown};
}

Size crispSize(Size picture, Size shown) {
  if (picture.width <= 0 || picture.height <= 0) return picture;
  return {picture.width * wholeFactorAtLeast(picture.width, shown.width),
          picture.height * wholeFactorAtLeast(picture.height, shown.height)};
}

Placement picturePlace(Size picture, Size window, Scale scale) {
  if (scale == Scale::Whole) {
    const WholeFactors factors =
        largestWholeFactors(picture.width, picture.height, window.width, window.height);
    // With across at 0 no whole factor is used, and the letterbox below takes over.
    if (factors.across > 0) {
      const Size shown{picture.width * factors.across, picture.height * factors.down};
      return {(window.width - shown.width) / 2, (window.height - shown.height) / 2, shown};
    }
  }
  return letterbox(window);
}

}  // namespace vorkadel
