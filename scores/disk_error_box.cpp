/*
 * Draws a seven-line frame at a fixed place on the screen, its fourth line swapped for one built
 * around the message for the error number. The number comes from reportedDiskError, so a load or
 * save must have stored its failure there before the box is drawn.
 */
#include "scores/disk_error_box.h"

#include <array>

#include "game/texts.h"

namespace vorkadel {

namespace {

// Code page 437 double-line box characters, 29 bytes a line.
constexpr std::string_view BOX_TOP =
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB";
constexpr std::string_view BOX_EMPTY = "\xBA                           \xBA";
constexpr std::string_view BOX_BOTTOM =
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC";
constexpr std::string_view BOX_SIDE = "\xBA";
constexpr std::size_t BOX_INSIDE = 27;

constexpr std::int16_t BOX_FIRST_ROW = 11;
// With 29 characters a line, the box covers columns 26 to 54.
constexpr std::int16_t BOX_COLUMN = 26;
constexpr std::size_t MESSAGE_INDEX = 3;

}  // namespace

std::string diskErrorMessageLine(Language language, std::int16_t errorNumber) {
  TextId id = TextId::DiskError;
  if (errorNumber == error::FILE_NOT_FOUND) {
    id = TextId::DiskNotFound;
  } else if (errorNumber == error::PERMISSION_DENIED) {
    id = TextId::DiskWriteProtected;
  }
  // The catalogues keep every message within the frame.
  const std::string_view message = gameText(language, id);
  // A 20-character message gets 3 spaces before it and 4 after. The sizes are unsigned, so a
  // message longer than 27 would wrap to a huge count.
  const std::size_t left = (BOX_INSIDE - message.size()) / 2;
  const std::size_t right = BOX_INSIDE - message.size() - left;
  return std::string(BOX_SIDE) + std::string(left, ' ') + std::string(message) +
         std::string(right, ' ') + std::string(BOX_SIDE);
}

void showDiskErrorBox(Pc& pc, const HighScores& highScores) {
  std::array<std::string_view, 7> lines{BOX_TOP,   BOX_EMPTY, BOX_EMPTY, BOX_EMPTY,
                                        BOX_EMPTY, BOX_EMPTY, BOX_BOTTOM};
  const std::string message = diskErrorMessageLine(pc.language, highScores.reportedDiskError);
  // The array holds only a view, so the string must outlive the printing loop.
  lines[MESSAGE_INDEX] = message;
  Screen& screen = pc.screen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    screen.locateText(static_cast<std::int16_t>(BOX_FIRST_ROW + i), BOX_COLUMN, 0);
    screen.printText(lines[i], true);
  }
}

}  // namespace vorkadel
