/*
 * Pins down the window's arithmetic with worked sizes: the opening zoom, the 4:3 area within a
 * window, and the enlargement of a picture by whole factors. No window is opened, as these are
 * plain calculations on sizes.
 */
#include "platform/sdl/window_layout.h"

#include <gtest/gtest.h>

namespace vorkadel {
namespace {

TEST(WindowLayout, OpensAtTheLargestWholeZoomThatFits) {
  EXPECT_EQ(baseWindowSize(640), (Size{640, 480}));
  EXPECT_EQ(baseWindowSize(720), (Size{720, 540}));
  EXPECT_EQ(zoomToFit({640, 480}, {1920, 1040}), 2);
  // The tighter side decides: the width would allow 4, but 1400 / 480 is 2.9, so 2.
  EXPECT_EQ(zoomToFit({640, 480}, {2560, 1400}), 2);
  EXPECT_EQ(zoomToFit({640, 480}, {3840, 2100}), 4);
  EXPECT_EQ(zoomToFit({720, 540}, {1920, 1040}), 1);
  EXPECT_EQ(zoomToFit({640, 480}, {800, 400}), 1);  // never below 1
}

TEST(WindowLayout, LetterboxesToFourByThree) {
  struct Case {
    Size window;
    Placement shown;
  };
  // An 800 wide window takes 800 * 3 / 4 = 600 rows, with (1000 - 600) / 2 = 200 above. At 1x1 the
  // height must not fall to 0.
  const Case cases[] = {
      {{640, 480}, {0, 0, {640, 480}}},
      {{1920, 1080}, {240, 0, {1440, 1080}}},
      {{800, 1000}, {0, 200, {800, 600}}},
      {{1, 1}, {0, 0, {1, 1}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(letterbox(c.window), c.shown) << c.window.width << "x" << c.window.height;
  }
}

TEST(WindowLayout, ScalesCrisplyToAtLeastTheShownSize) {
  // A CGA pixel ends up 2.4 times as high as wide: 640x200 shown at 640x480.
  EXPECT_EQ(crispSize({640, 200}, {640, 480}), (Size{640, 600}));
  // Each factor is rounded up by itself: 1440 / 640 = 2.25 gives 3, 1080 / 200 = 5.4 gives 6.
  EXPECT_EQ(crispSize({640, 200}, {1440, 1080}), (Size{1920, 1200}));
  EXPECT_EQ(crispSize({720, 348}, {720, 540}), (Size{720, 696}));
  EXPECT_EQ(crispSize({640, 200}, {100, 50}), (Size{640, 200}));
}

// Whole pixels centred where any fit; the smooth fit's letterbox otherwise.
TEST(WindowLayout, PlacesWholePixelsCentredWhereAnyFit) {
  struct Case {
    Size picture;
    Size window;
    Scale scale;
    Placement shown;
  };
  // In 1366x768 three rows per pixel would fit too, but 1 by 2 is nearer the 2.4 shape than 1 by
  // 3.
  const Case cases[] = {
      {{640, 200}, {1366, 768}, Scale::Whole, {363, 184, {640, 400}}},
      {{640, 200}, {1920, 1080}, Scale::Whole, {320, 40, {1280, 1000}}},
      {{720, 348}, {1920, 1080}, Scale::Whole, {240, 18, {1440, 1044}}},
      {{640, 200}, {1920, 1080}, Scale::Smooth, {240, 0, {1440, 1080}}},
      {{640, 200}, {600, 450}, Scale::Whole, {0, 0, {600, 450}}},  // none fits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picturePlace(c.picture, c.window, c.scale), c.shown)
        << c.picture.width << "x" << c.picture.height << " in " << c.window.width << "x"
        << c.window.height << (c.scale == Scale::Whole ? " whole" : " smooth");
  }
}

}  // namespace
}  // namespace vorkadel
