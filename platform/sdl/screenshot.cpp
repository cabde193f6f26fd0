/*
 * Probes numbered names from 1 upwards and renders the image only once a free one is found, so a
 * taken number costs just a file lookup.
 */
#include "platform/sdl/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/video/screen_picture.h"

namespace vorkadel {

namespace {

constexpr int MOST_SCREENSHOTS = 9999;

// Three digits is a minimum width, not a limit: 7 gives vorkadel-007.png and 1234 gives
// vorkadel-1234.png.
std::string numberedName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "vorkadel-%03d.png", number);
  return name;
}

}  // namespace

std::optional<std::string> saveScreenshot(const ScreenImage& image, const std::string& folder,
                                          std::string* error) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  // A folder that already exists sets no failure, so the return value is not looked at.
  if (failure) {
    *error = failure.message();
    return std::nullopt;
  }
  for (int number = 1; number <= MOST_SCREENSHOTS; ++number) {
    const std::filesystem::path path = std::filesystem::path(folder) / numberedName(number);
    if (std::filesystem::exists(path, failure)) continue;
    const GrayPicture picture = renderScreen(image);
    if (!writePng(path.string(), picture, pixelAspect(picture), error)) return std::nullopt;
    return path.string();
  }
  *error = "no free number left in " + folder;
  return std::nullopt;
}

}  // namespace vorkadel
