// The text services: the cursor, plain printing and formatted numbers on the 80 x 25 grid.

#include <algorithm>

#include "platform/video/formatted_number.h"
#include "platform/video/screen.h"
#include "platform/video/text_cells.h"

namespace vorkadel {

void Screen::locateText(std::int16_t row, std::int16_t column, std::int16_t cursorShown) {
  if (row < 1 || row > TEXT_ROWS || column < 1 || column > TEXT_COLUMNS || cursorShown < 0 ||
      cursorShown > 1) {
    return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  }
  auto video = machine_.video().access();
  video->cursorRow = row;
  video->cursorColumn = column;
  video->cursorShown = cursorShown == 1;
  if (mode_ == 0) ++video->changeCount;  // only the text mode shows the cursor
  pastLastColumn_ = false;
}

void Screen::printText(std::string_view text, bool lineEnd) {
  auto video = machine_.video().access();
  bool changed = false;
  for (const char character : text) {
    changed = printCharacter(video.image(), static_cast<std::uint8_t>(character)) || changed;
  }
  if (lineEnd) endLine(video.image());
  if (changed) ++video->changeCount;
}

void Screen::printFormatted(std::string_view picture, std::int32_t value) {
  printText(formatPicture(picture, value), false);
}

// Every byte is a glyph, 0 to 31 included: nothing is taken as a control code.
bool Screen::printCharacter(ScreenImage& image, std::uint8_t character) {
  if (pastLastColumn_) endLine(image);
  bool changed = true;
  if (mode_ == 0) {
    TextCell& cell = image.cell(image.cursorRow, image.cursorColumn);
    const TextCell printed{character, textAttribute()};
    changed = cell.character != printed.character || cell.attribute != printed.attribute;
    cell = printed;
  } else {
    changed = drawCharacterCell(image, image.cursorRow, image.cursorColumn, character);
  }
  if (image.cursorColumn == TEXT_COLUMNS) {
    pastLastColumn_ = true;
  } else {
    ++image.cursorColumn;
  }
  return changed;
}

// The screen never scrolls: a line end on row 25 stays on row 25, so further text there
// overwrites it from column 1.
void Screen::endLine(ScreenImage& image) {
  image.cursorColumn = 1;
  image.cursorRow = std::min(image.cursorRow + 1, TEXT_ROWS);
  pastLastColumn_ = false;
}

}  // namespace vorkadel
