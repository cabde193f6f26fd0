#include "platform/video/whole_pixels.h"

#include <algorithm>
#include <cstdint>

#include "platform/video/screen_picture.h"

namespace vorkadel {

WholeFactors wholeFactors(int pictureWidth, int pictureHeight, int across) {
  const PixelAspect aspect = pixelAspect(GrayPicture{pictureWidth, pictureHeight, {}});
  if (aspect.y_per_metre == 0 || across <= 0) return {};
  // A pixel's height over its width is the pixels per metre across over those down.
  const std::int64_t x = aspect.x_per_metre, y = aspect.y_per_metre;
  const auto down = static_cast<int>((2 * across * x + y) / (2 * y));
  return {across, std::max(down, 1)};
}

WholeFactors largestWholeFactors(int pictureWidth, int pictureHeight, int roomWidth,
                                 int roomHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  // Down grows with across, so the first that fails ends the search.
  WholeFactors fitting;
  for (int across = 1; across <= roomWidth / pictureWidth; ++across) {
    const WholeFactors factors = wholeFactors(pictureWidth, pictureHeight, across);
    if (std::int64_t{factors.down} * pictureHeight > roomHeight) break;
    fitting = factors;
  }
  return fitting;
}

}  // namespace vorkadel
