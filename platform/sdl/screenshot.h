#pragma once
// Screenshots: the screen at its native size, with the old monitor's pixel shape recorded so
// that a viewer can show it as it looked.

#include <optional>
#include <string>

#include "platform/core/video_memory.h"
#include "platform/video/screen_picture.h"

namespace vorkadel {

// Writes folder/vorkadel-NNN.png with the first free number, making the folder when needed.
// The path written, or nullopt with the reason in error.
std::optional<std::string> saveScreenshot(const ScreenImage& image, const std::string& folder,
                                          std::string* error);

}  // namespace vorkadel
