#pragma once
// Comparing a screen with its golden PNG beside the test. With VORKADEL_UPDATE_GOLDEN=1 in the
// environment the golden is written from the screen instead, on purpose.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/video_memory.h"
#include "platform/host/png_file.h"
#include "platform/video/screen_picture.h"

namespace vorkadel::test {

inline bool updatingGoldens() {
  const char* update = std::getenv("VORKADEL_UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

// `name` is the file in the golden/ folder of the test's own directory. On a mismatch the
// screen is written next to the test binary's temporary files for a look.
inline ::testing::AssertionResult matchesGolden(const ScreenImage& image, const std::string& name) {
  const GrayPicture actual = renderScreen(image);
  const std::string path = std::string(VORKADEL_TEST_DATA_DIR) + "/golden/" + name;
  if (updatingGoldens()) {
    std::string error;
    if (!writePng(path, actual, std::nullopt, &error)) {
      return ::testing::AssertionFailure() << "cannot write " << path << ": " << error;
    }
    return ::testing::AssertionSuccess() << "golden written";
  }
  const std::optional<GrayPicture> golden = readPng(path);
  if (!golden) return ::testing::AssertionFailure() << "cannot read golden " << path;
  if (golden->width != actual.width || golden->height != actual.height) {
    return ::testing::AssertionFailure() << "golden " << golden->width << "x" << golden->height
                                         << ", screen " << actual.width << "x" << actual.height;
  }
  int differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    if (actual.pixels[i] == golden->pixels[i]) continue;
    if (differing++ == 0) first = i;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  const std::string actualPath = ::testing::TempDir() + "actual_" + name;
  writePng(actualPath, actual);
  const auto width = static_cast<std::size_t>(actual.width);
  return ::testing::AssertionFailure()
         << differing << " pixels differ from " << path << ", the first at (" << first % width
         << ", " << first / width << "); the screen is in " << actualPath;
}

}  // namespace vorkadel::test
