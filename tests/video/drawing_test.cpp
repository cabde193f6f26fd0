/*
 * Draws lines, boxes, a filled dot and captured images, then compares lit pixels or buffer words
 * with expected numbers. A ScreenRig in a graphics mode starts with a world window of -500 to 500
 * on both axes. Tests that count in pixels go to mode 0 and back to 2, because a switch drops the
 * window while asking for the current mode changes nothing. An image buffer holds width and height
 * in pixels, then the rows as bytes, two to a word. No errors are captured here, so an unexpected
 * failure throws and ends the test.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "tests/video/screen_rig.h"

namespace vorkadel::videotest {
namespace {

TEST(DrawLine, FlatBoxOfTheFrameIsOnePixelRow) {
  ScreenRig rig(2);
  // World x -495 lands on 5 * 0.639 = 3.2, pixel 3, and 495 on 635.8, pixel 636: 634 columns.
  // World y -440 gives 60 * 0.199 = 11.9, row 12, for both corners.
  rig.screen.drawLine(-495, -440, 495, -440, 1, -1, 2);
  const ScreenImage image = rig.image();
  EXPECT_EQ(litCount(image), 634);
  for (int x = 3; x <= 636; ++x) EXPECT_EQ(image.pixel(x, 12), 1) << x;
}

TEST(DrawLine, BoxIncludesBothCornersInAnyOrder) {
  ScreenRig rig(2);
  rig.screen.setScreenMode(0);
  rig.screen.setScreenMode(2);  // no window: pixel coordinates
  rig.screen.drawLine(20, 15, 10, 5, -1, -1, 2);
  const ScreenImage image = rig.image();
  EXPECT_EQ(litCount(image), 11 * 11);
  EXPECT_EQ(image.pixel(10, 5), 1);
  EXPECT_EQ(image.pixel(20, 15), 1);
  // Colour 0 clears: columns 12 to 18 and rows 7 to 13 make a hole of 7 * 7 pixels.
  rig.screen.drawLine(12, 7, 18, 13, 0, -1, 2);
  EXPECT_EQ(litCount(rig.image()), 11 * 11 - 7 * 7);
}

TEST(DrawLine, LineAndOutlineJoinTheirCorners) {
  ScreenRig rig(2);
  rig.screen.setScreenMode(0);
  rig.screen.setScreenMode(2);
  rig.screen.drawLine(0, 0, 9, 3, 1, -1, 0);
  ScreenImage image = rig.image();
  EXPECT_EQ(litCount(image), 10);  // one pixel per column
  EXPECT_EQ(image.pixel(0, 0), 1);
  EXPECT_EQ(image.pixel(9, 3), 1);
  rig.screen.clearScreen();
  // The corners span 11 x 11 pixels, so the outline is 4 * 11 - 4 = 40 pixels, with no corner
  // counted twice.
  rig.screen.drawLine(100, 50, 90, 40, 1, -1, 1);
  image = rig.image();
  EXPECT_EQ(litCount(image), 40);
  EXPECT_EQ(image.pixel(95, 45), 0);
  EXPECT_EQ(image.pixel(90, 50), 1);
  EXPECT_EQ(image.pixel(100, 40), 1);
}

TEST(DrawLine, StyleIsARepeatingBitPattern) {
  ScreenRig rig(2);
  rig.screen.setScreenMode(0);
  rig.screen.setScreenMode(2);
  // The highest bit of the style belongs to the first pixel: 0xF0F0 lights 0 to 3, skips 4 to 7,
  // and starts over at pixel 16. A style of -1 has all bits set and draws a solid line.
  rig.screen.drawLine(0, 0, 31, 0, 1, static_cast<std::int16_t>(0xF0F0), 0);
  const ScreenImage image = rig.image();
  for (int x = 0; x < 32; ++x) EXPECT_EQ(image.pixel(x, 0), (x / 4) % 2 == 0 ? 1 : 0) << x;
}

TEST(DrawLine, LeavesOutWhatIsOffTheScreen) {
  ScreenRig rig(2);
  rig.screen.setScreenMode(0);
  rig.screen.setScreenMode(2);
  rig.screen.drawLine(-1000, 100, 30000, 100, 1, -1, 0);
  // Of the box only columns 0 to 3 and rows 0 to 3 are on the screen, which adds 16 pixels to the
  // full row of 640.
  rig.screen.drawLine(-5, -5, 3, 3, 1, -1, 2);
  const ScreenImage image = rig.image();
  EXPECT_EQ(litCount(image), 640 + 16);
}

// The start-up's dot: the outline of drawCircle(4, 4, 3, 1) filled from its centre.
TEST(DotImage, CapturedFromTheWorldRectangleOfTheStartUp) {
  struct Case {
    std::int16_t mode;
    std::array<std::uint16_t, 6> words;
  };
  // The low byte of a word is the earlier row: 0x70F8 holds 0xF8 for row 0 and 0x70 for row 1.
  const Case CASES[] = {
      // 6 x 2: rows 11111. and .111..; one byte per row
      {2, {6, 2, 0x70F8, 0xAAAA, 0xAAAA, 0xAAAA}},
      // 7 x 4: an empty row, then three rows .11111.
      {3, {7, 4, 0x7C00, 0x7C7C, 0xAAAA, 0xAAAA}},
  };
  for (const Case& c : CASES) {
    ScreenRig rig(c.mode);
    rig.screen.drawCircle(4, 4, 3, 1);
    rig.screen.floodFill(4, 4, 1, -1);
    std::array<std::uint16_t, 6> sprite;
    sprite.fill(0xAAAA);  // words beyond the image keep what they held
    rig.screen.captureImage(0, 0, 8, 8, sprite);
    EXPECT_EQ(sprite, c.words) << "mode " << c.mode;
  }
}

// Lights about half the pixels. The loop counts in pixels, so the screen must have no world
// window; the generator comes by reference so that the caller's later draws continue the same
// sequence.
void fillWithNoise(Screen& screen, const ScreenImage& size, std::mt19937& random) {
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      if (random() % 2)
        screen.plotPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
  }
}

TEST(ImageBuffer, XorPutTwiceRestoresAnyBackground) {
  for (const std::int16_t mode : std::array<std::int16_t, 2>{2, 3}) {
    VirtualMachine vm(machineFor(mode));
    Errors errors;
    Screen screen(vm, errors);
    screen.setScreenMode(mode);  // pixel coordinates
    std::mt19937 random(static_cast<std::mt19937::result_type>(mode));
    fillWithNoise(screen, vm.video().snapshot(), random);
    for (int trial = 0; trial < 20; ++trial) {
      // The largest image, 20 x 8, takes 3 bytes a row: 24 bytes or 12 words after the 2 header
      // words, well within 101.
      std::array<std::uint16_t, 101> image{};
      // These ranges keep the image on the screen in both modes, since x reaches at most 599 + 19
      // = 618 and y 179 + 7 = 186. An image over the edge would raise an error instead.
      const auto x = static_cast<std::int16_t>(random() % 600);
      const auto y = static_cast<std::int16_t>(random() % 180);
      const auto w = static_cast<std::int16_t>(1 + random() % 20);
      const auto h = static_cast<std::int16_t>(1 + random() % 8);
      screen.captureImage(x, y, static_cast<std::int16_t>(x + w - 1),
                          static_cast<std::int16_t>(y + h - 1), image);
      const ScreenImage before = vm.video().snapshot();
      // The image goes to another column than it came from, so it meets a background unlike
      // itself.
      const auto at = static_cast<std::int16_t>(random() % 600);
      screen.putImageXor(at, y, image);
      screen.putImageXor(at, y, image);
      EXPECT_EQ(before.pixels, vm.video().snapshot().pixels)
          << "mode " << mode << " trial " << trial;
    }
  }
}

TEST(ImageBuffer, RowsPackLeftmostPixelHighAndBytesLowFirst) {
  ScreenRig rig(2);
  rig.screen.setScreenMode(0);
  rig.screen.setScreenMode(2);
  // A 10 x 2 image: row 0 lit at columns 0 and 9, row 1 at column 1.
  rig.screen.plotPoint(100, 50);
  rig.screen.plotPoint(109, 50);
  rig.screen.plotPoint(101, 51);
  std::array<std::uint16_t, 4> image{};
  // The corners are given bottom right first, and the image still starts at its top left pixel.
  rig.screen.captureImage(109, 51, 100, 50, image);
  // Ten pixels need two bytes a row: row 0 is 0x80, 0x40 and row 1 is 0x40, 0x00. With the low
  // byte first these become 0x4080 and 0x0040.
  const std::array<std::uint16_t, 4> EXPECTED{10, 2, 0x4080, 0x0040};
  EXPECT_EQ(image, EXPECTED);
  // Put on a clear place it is the same picture again.
  rig.screen.clearScreen();
  rig.screen.putImageXor(300, 150, image);
  const ScreenImage screen = rig.image();
  EXPECT_EQ(litCount(screen), 3);
  EXPECT_EQ(screen.pixel(300, 150), 1);
  EXPECT_EQ(screen.pixel(309, 150), 1);
  EXPECT_EQ(screen.pixel(301, 151), 1);
}

TEST(ImageBuffer, HalfUsedLastWordKeepsItsOtherByte) {
  ScreenRig rig(2);
  rig.screen.setScreenMode(0);
  rig.screen.setScreenMode(2);
  rig.screen.plotPoint(5, 7);
  std::array<std::uint16_t, 5> image;
  image.fill(0xAAAA);
  rig.screen.captureImage(5, 5, 5, 7, image);  // 1 x 3: three row bytes
  // The lit pixel is in the third row, so its byte 0x80 fills the low half of the second data word
  // and the high half keeps 0xAA.
  const std::array<std::uint16_t, 5> EXPECTED{1, 3, 0x0000, 0xAA80, 0xAAAA};
  EXPECT_EQ(image, EXPECTED);
}

TEST(ImageBuffer, ImageFitsExactlyAtTheScreensEdge) {
  ScreenRig rig(2);
  rig.screen.setScreenMode(0);
  rig.screen.setScreenMode(2);
  const std::array<std::uint16_t, 4> image{8, 2, 0xFFFF, 0};
  // The last column is 632 + 7 = 639 and the last row 199; one pixel further either way would be
  // refused.
  rig.screen.putImageXor(632, 198, image);
  EXPECT_EQ(litCount(rig.image()), 16);
}

}  // namespace
}  // namespace vorkadel::videotest
