#pragma once
// Screenshots: the screen at its native size, with the old monitor's pixel shape recorded so
// that a viewer can show it as it looked.

#include <optional>
#include <string>

#include "platform/core/video_memory.h"
#include "platform/host/png_file.h"

namespace vorkadel {

// Pixels per metre across and down on a 4:3 monitor: a CGA pixel 2.4 times as high as wide,
// a Hercules pixel about 1.55 times.
PixelAspect pixelAspect(const GrayPicture& picture);

// Writes folder/vorkadel-NNN.png with the first free number, making the folder when needed.
// The path written, or nullopt with the reason in error.
std::optional<std::string> saveScreenshot(const ScreenImage& image, const std::string& folder,
                                          std::string* error);

}  // namespace vorkadel
