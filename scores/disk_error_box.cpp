/*
 * Builds a seven-line frame from fixed strings, puts the text for the error number in its middle
 * line and prints the lines one below the other. The number is reportedDiskError, which loading or
 * saving the table has set before the box is drawn. Every string is 29 bytes long, so the
 * right-hand border stays straight.
 */
#include "scores/disk_error_box.h"

#include <array>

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
constexpr std::string_view MESSAGE_NOT_FOUND = "\xBA   Bestand niet gevonden   \xBA";
constexpr std::string_view MESSAGE_WRITE_PROTECTED = "\xBA   Disk schrijfbeveiligd   \xBA";
constexpr std::string_view MESSAGE_DISK_ERROR = "\xBA         Disk fout         \xBA";

constexpr std::int16_t BOX_FIRST_ROW = 11;
constexpr std::int16_t BOX_COLUMN = 26;
constexpr std::size_t MESSAGE_INDEX = 3;

}  // namespace

std::string_view diskErrorMessageLine(std::int16_t errorNumber) {
  if (errorNumber == error::FILE_NOT_FOUND) return MESSAGE_NOT_FOUND;
  if (errorNumber == error::PERMISSION_DENIED) return MESSAGE_WRITE_PROTECTED;
  return MESSAGE_DISK_ERROR;
}

// Callers test reportedDiskError first; a 0 would still draw the box, with the general text.
void showDiskErrorBox(Pc& pc, const HighScores& highScores) {
  std::array<std::string_view, 7> lines{BOX_TOP,   BOX_EMPTY, BOX_EMPTY, BOX_EMPTY,
                                        BOX_EMPTY, BOX_EMPTY, BOX_BOTTOM};
  lines[MESSAGE_INDEX] = diskErrorMessageLine(highScores.reportedDiskError);
  Screen& screen = pc.screen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    screen.locateText(static_cast<std::int16_t>(BOX_FIRST_ROW + i), BOX_COLUMN, 0);
    screen.printText(lines[i], true);
  }
}

}  // namespace vorkadel
