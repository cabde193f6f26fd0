#include "platform/video/whole_pixels.h"

#include <gtest/gtest.h>

namespace vorkadel {
namespace {

// A CGA pixel is 2.4 times as high as wide on the monitor, a Hercules pixel about 1.55 times.
TEST(WholeFactors, KeepTheMonitorsPixelShapeAsNearAsWholeNumbersCome) {
  struct Case {
    int width, height, across;
    WholeFactors expected;
  };
  const Case cases[] = {
      {640, 200, 1, {1, 2}},  {640, 200, 2, {2, 5}}, {640, 200, 3, {3, 7}},
      {640, 200, 4, {4, 10}}, {720, 348, 1, {1, 2}}, {720, 348, 2, {2, 3}},
      {720, 348, 3, {3, 5}},  {720, 348, 4, {4, 6}}, {640, 200, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wholeFactors(c.width, c.height, c.across), c.expected)
        << c.width << 'x' << c.height << " at " << c.across << " across";
  }
}

TEST(LargestWholeFactors, TakeTheLargestWhosePictureFitsTheRoom) {
  struct Case {
    int width, height, roomWidth, roomHeight;
    WholeFactors expected;
  };
  const Case cases[] = {
      {640, 200, 640, 400, {1, 2}},     // exactly the smallest
      {640, 200, 639, 400, {0, 0}},     // a pixel too narrow for any
      {640, 200, 640, 399, {0, 0}},     // a pixel too low for any
      {640, 200, 1366, 768, {1, 2}},    // wide enough for 2 across, too low for 5 down
      {640, 200, 1920, 1080, {2, 5}},   // full HD
      {640, 200, 1280, 1000, {2, 5}},   // exactly 2 by 5
      {640, 200, 1280, 999, {1, 2}},    // a row short of it
      {640, 200, 3840, 2160, {4, 10}},  // 4K
      {640, 200, 1080, 1920, {1, 2}},   // a phone held upright
      {720, 348, 1366, 768, {1, 2}},   {720, 348, 1920, 1080, {2, 3}},
      {720, 348, 3840, 2160, {4, 6}},  {720, 348, 0, 0, {0, 0}},
      {0, 0, 1920, 1080, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(largestWholeFactors(c.width, c.height, c.roomWidth, c.roomHeight), c.expected)
        << c.width << 'x' << c.height << " in " << c.roomWidth << 'x' << c.roomHeight;
  }
}

}  // namespace
}  // namespace vorkadel
