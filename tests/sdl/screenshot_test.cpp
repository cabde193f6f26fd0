/*
 * Checks that a saved picture carries the right pixel shape and that saving survives a round trip
 * through a real PNG file. One small image is written twice to a folder of its own, then the first
 * file is read back and compared by size and pixel.
 */
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace vorkadel {
namespace {

TEST(PixelAspect, GivesTheOldMonitorsPixelShape) {
  struct Case {
    int width, height;
    double tallness;  // pixel height over pixel width
  };
  for (const Case c : {Case{640, 200, 2.4}, Case{720, 348, 1.5517}}) {
    const PixelAspect aspect = pixelAspect(GrayPicture{c.width, c.height, {}});
    // Density is the inverse of size, so x over y per metre is pixel height over width: on a 4:3
    // screen 640x200 gives (640 / 200) / (4 / 3) = 2.4.
    EXPECT_NEAR(double(aspect.x_per_metre) / aspect.y_per_metre, c.tallness, 0.002)
        << c.width << "x" << c.height;
  }
}

TEST(SaveScreenshot, NumbersEachPictureAndReadsBackAtNativeSize) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("vorkadel-shots-" + std::to_string(::getpid())) / "shots";
  ScreenImage image;
  image.mode = 2;
  image.width = 640;
  image.height = 200;
  image.pixels.assign(640 * 200, 0);
  image.pixel(5, 7) = 1;
  std::string error;
  const auto first = saveScreenshot(image, folder.string(), &error);
  const auto second = saveScreenshot(image, folder.string(), &error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_EQ(std::filesystem::path(*first).filename(), "vorkadel-001.png");
  EXPECT_EQ(std::filesystem::path(*second).filename(), "vorkadel-002.png");
  const auto picture = readPng(*first);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 640);
  EXPECT_EQ(picture->height, 200);
  EXPECT_EQ(picture->pixels[7 * 640 + 5], 255);
  EXPECT_EQ(picture->pixels[7 * 640 + 6], 0);
  std::filesystem::remove_all(folder.parent_path());
}

TEST(SaveScreenshot, ReportsAFolderThatCannotBeMade) {
  std::string error;
  // Linux's /proc takes no new folders, even from root.
  EXPECT_FALSE(saveScreenshot(ScreenImage{}, "/proc/vorkadel-no/shots", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vorkadel
