#pragma once
// The screen as others look at it: a grey picture for snapshots and windows, the text grid as
// byte strings, and code page 437 turned into UTF-8 for people to read.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/video_memory.h"
#include "platform/host/png_file.h"

namespace vorkadel {

// Graphics modes at their own size, lit 255 and dark 0; the text mode as 640 x 200 of 8 x 8
// cells, glyph pixels 255 where the cell's foreground differs from its background.
GrayPicture renderScreen(const ScreenImage& image);

// 25 rows of 80 code page 437 bytes from the text cells.
std::vector<std::string> textRows(const ScreenImage& image);

std::string cp437ToUtf8(std::string_view text);

// Pixels per metre across and down on a 4:3 monitor: a CGA pixel 2.4 times as high as wide,
// a Hercules pixel about 1.55 times. Saved pictures record it, so that a viewer shows them as
// they looked.
PixelAspect pixelAspect(const GrayPicture& picture);

}  // namespace vorkadel
