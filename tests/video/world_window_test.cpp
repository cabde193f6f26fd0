/*
 * Checks how world coordinates become pixels. makeWorldWindow turns two corners and a screen size
 * into an origin and two scales, or into nothing when the corners are unusable; worldToPixel and
 * radiusToPixels then take that optional window, and without one they treat world units as pixels.
 * Several expected values lie next to a rounding boundary, so a small change in precision shows up
 * here.
 */
#include "platform/video/world_window.h"

#include <gtest/gtest.h>

namespace vorkadel {
namespace {

struct ReferencePoint {
  int width;
  int height;
  std::int16_t x, y;
  std::int32_t px, py;
};

TEST(WorldWindow, GameWindowMapsTheReferencePoints) {
  // The scale is one less than the pixel count over the world's span: 639 / 1000 = 0.639. So x = 8
  // gives (8 + 500) x 0.639 = 324.6, thus 325, and y = -440 gives 60 x 0.199 = 11.94, thus 12.
  // World y grows downwards like the pixel rows.
  const ReferencePoint POINTS[] = {
      {640, 200, 0, 0, 320, 100},     {640, 200, 4, 4, 322, 100},
      {640, 200, 8, 8, 325, 101},     {640, 200, -495, -440, 3, 12},
      {640, 200, 495, 440, 636, 187}, {640, 200, -500, -500, 0, 0},
      {640, 200, 500, 500, 639, 199}, {720, 348, 0, 0, 359, 173},
      {720, 348, 4, 4, 362, 175},     {720, 348, 8, 8, 365, 176},
      {720, 348, -495, -440, 4, 21},  {720, 348, 495, 440, 715, 326},
      {720, 348, -500, -500, 0, 0},   {720, 348, 500, 500, 719, 347},
  };
  for (const ReferencePoint& p : POINTS) {
    const auto window = makeWorldWindow(-500, -500, 500, 500, p.width, p.height);
    ASSERT_TRUE(window);
    const PixelPoint pixel = worldToPixel(window, p.x, p.y);
    EXPECT_EQ(pixel.x, p.px) << p.width << "x" << p.height << " (" << p.x << ", " << p.y << ")";
    EXPECT_EQ(pixel.y, p.py) << p.width << "x" << p.height << " (" << p.x << ", " << p.y << ")";
  }
}

// 500 x 0.639 and 500 x 0.199 lie just above a half, the Hercules products just below: only
// the exact product gets both right.
TEST(WorldWindow, ScalesAreTheNearestDoubles) {
  const auto cga = makeWorldWindow(-500, -500, 500, 500, 640, 200);
  const auto hercules = makeWorldWindow(-500, -500, 500, 500, 720, 348);
  ASSERT_TRUE(cga && hercules);
  EXPECT_EQ(cga->sx, 0.639);
  EXPECT_EQ(cga->sy, 0.199);
  EXPECT_EQ(hercules->sx, 0.719);
  EXPECT_EQ(hercules->sy, 0.347);
  // The cast must come before the multiplication: in double both products round to exactly 319.5
  // and 359.5, and these strict comparisons would fail.
  EXPECT_GT(static_cast<Extended>(cga->sx) * 500, Extended{319.5});
  EXPECT_LT(static_cast<Extended>(hercules->sx) * 500, Extended{359.5});
}

TEST(WorldWindow, CornersInAnyOrderGiveTheSameWindow) {
  const auto straight = makeWorldWindow(-500, -500, 500, 500, 640, 200);
  // Both axes swapped, then only y, then only x.
  const Single CORNERS[][4] = {
      {500, 500, -500, -500}, {500, -500, -500, 500}, {-500, 500, 500, -500}};
  for (const auto& c : CORNERS) {
    const auto window = makeWorldWindow(c[0], c[1], c[2], c[3], 640, 200);
    ASSERT_TRUE(window) << c[0] << "," << c[1];
    EXPECT_EQ(window->x1, straight->x1);
    EXPECT_EQ(window->y1, straight->y1);
    EXPECT_EQ(window->sx, straight->sx);
    EXPECT_EQ(window->sy, straight->sy);
  }
}

TEST(WorldWindow, RefusesFlatOrNonNumericCorners) {
  const Single NAN_VALUE = std::numeric_limits<Single>::quiet_NaN();
  const Single INF_VALUE = std::numeric_limits<Single>::infinity();
  // No width, no height, neither, then a NaN and an infinite corner. NaN is unequal even to
  // itself, so a test for equal corners alone would let it through.
  const Single CORNERS[][4] = {
      {0, 0, 0, 100}, {0, 0, 100, 0}, {7, 7, 7, 7}, {NAN_VALUE, 0, 1, 1}, {0, 0, INF_VALUE, 1}};
  for (const auto& c : CORNERS) {
    EXPECT_FALSE(makeWorldWindow(c[0], c[1], c[2], c[3], 640, 200))
        << c[0] << "," << c[1] << "," << c[2] << "," << c[3];
  }
}

TEST(WorldWindow, WithoutWindowWorldIsPixels) {
  const PixelPoint pixel = worldToPixel(std::nullopt, -7, 123);
  EXPECT_EQ(pixel.x, -7);
  EXPECT_EQ(pixel.y, 123);
  EXPECT_EQ(radiusToPixels(std::nullopt, 2.5f), 2);  // halves to even
  EXPECT_EQ(radiusToPixels(std::nullopt, 3.5f), 4);
}

TEST(WorldWindow, RadiusUsesTheHorizontalScale) {
  const auto cga = makeWorldWindow(-500, -500, 500, 500, 640, 200);
  // The vertical scale would give 3 x 0.199 = 0.597, thus 1. The last radius shows that the result
  // may pass the 16-bit limit of 32767.
  EXPECT_EQ(radiusToPixels(cga, 3), 2);          // 1.917
  EXPECT_EQ(radiusToPixels(cga, 51279), 32767);  // 32767.28
  EXPECT_EQ(radiusToPixels(cga, 51280), 32768);
}

// A tiny window throws points far off the screen; they stay bounded, never wrap round.
TEST(WorldWindow, FarPointsStayFarAndBounded) {
  // The horizontal scale is about 639 / 0.000001, so x = 32767 lands near 2 x 10^13, far beyond a
  // 32-bit integer; the limit has to apply before the conversion to one.
  const auto tiny = makeWorldWindow(0, 0, 1e-6f, 1e-6f, 640, 200);
  ASSERT_TRUE(tiny);
  const PixelPoint far = worldToPixel(tiny, 32767, -32768);
  EXPECT_EQ(far.x, PIXEL_LIMIT);
  EXPECT_EQ(far.y, -PIXEL_LIMIT);
}

}  // namespace
}  // namespace vorkadel
