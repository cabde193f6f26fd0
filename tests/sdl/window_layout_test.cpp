#include "platform/sdl/window_layout.h"

#include <gtest/gtest.h>

namespace vorkadel {
namespace {

TEST(WindowLayout, OpensAtTheLargestWholeZoomThatFits) {
  EXPECT_EQ(baseWindowSize(640), (Size{640, 480}));
  EXPECT_EQ(baseWindowSize(720), (Size{720, 540}));
  EXPECT_EQ(zoomToFit({640, 480}, {1920, 1040}), 2);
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
  EXPECT_EQ(crispSize({640, 200}, {1440, 1080}), (Size{1920, 1200}));
  EXPECT_EQ(crispSize({720, 348}, {720, 540}), (Size{720, 696}));
  EXPECT_EQ(crispSize({640, 200}, {100, 50}), (Size{640, 200}));
}

}  // namespace
}  // namespace vorkadel
