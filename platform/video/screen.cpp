/*
 * Keeps the display mode, world window and text colours, and applies mode changes and clearing to
 * the machine's shared screen image. mode_ repeats the mode held in the image and the two change
 * together in setScreenMode. Arguments are checked before anything is written, so a refused call
 * leaves the state as it was. The stored colours take effect through textAttribute when cells are
 * blanked.
 */
#include "platform/video/screen.h"

#include <algorithm>

#include "platform/video/mode_geometry.h"

namespace vorkadel {

namespace {

constexpr TextCell BLANK_GRAPHICS_CELL{};

// Rows count from 1 and both ends are included: rows 1 to 24 are cells 0 to 1919 of the 80-column
// grid.
void blankRows(ScreenImage& image, int firstRow, int lastRow, TextCell blank) {
  std::fill(image.text.begin() + (firstRow - 1) * TEXT_COLUMNS,
            image.text.begin() + lastRow * TEXT_COLUMNS, blank);
}

void homeCursor(ScreenImage& image) {
  image.cursorRow = 1;
  image.cursorColumn = 1;
}

}  // namespace

// A fresh start of the program finds the display as the previous one left it.
Screen::Screen(Machine& machine, Errors& errors)
    : machine_(machine), errors_(errors), mode_(machine.video().access()->mode) {}

bool Screen::offers(std::int16_t mode) const {
  switch (mode) {
    case 0:
      return true;
    case 2:
      return machine_.adapter() == VideoAdapter::Cga;
    case 3:
      // The adapter alone is not enough; the driver must be resident too.
      return machine_.adapter() == VideoAdapter::Hercules && machine_.herculesDriverResident();
    default:
      return false;
  }
}

bool Screen::requireGraphics() {
  if (mode_ != 0) return true;
  errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  return false;
}

void Screen::setScreenMode(std::int16_t mode) {
  if (!offers(mode)) return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  // Asking for the current mode clears nothing: the picture, the world window and the cursor all
  // stay.
  if (mode == mode_) return;
  const ModeGeometry& geometry = modeGeometry(mode);
  auto video = machine_.video().access();
  ScreenImage& image = video.image();
  image.mode = mode;
  image.width = geometry.width;
  image.height = geometry.height;
  // Sized from the new geometry, so the text mode, 0 x 0, leaves no pixels at all.
  image.pixels.assign(static_cast<std::size_t>(geometry.width * geometry.height), 0);
  // The text colours outlive a mode change, and a return to text blanks the rows with them.
  blankRows(image, 1, TEXT_ROWS, mode == 0 ? TextCell{' ', textAttribute()} : BLANK_GRAPHICS_CELL);
  homeCursor(image);
  ++image.changeCount;
  mode_ = mode;
  // The window was computed for the old mode's pixel size, so it cannot carry over.
  window_.reset();
  pastLastColumn_ = false;
}

void Screen::setWorldWindow(Single x1, Single y1, Single x2, Single y2) {
  if (!requireGraphics()) return;
  const ModeGeometry& geometry = modeGeometry(mode_);
  const auto window = makeWorldWindow(x1, y1, x2, y2, geometry.width, geometry.height);
  // The new window is stored only after this check, so a refused one leaves the previous window in
  // force.
  if (!window) return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  window_ = window;
}

void Screen::clearScreen() {
  auto video = machine_.video().access();
  ScreenImage& image = video.image();
  if (mode_ == 0) {
    // Row 25 lies outside the text area and keeps its content.
    blankRows(image, 1, TEXT_ROWS - 1, TextCell{' ', textAttribute()});
  } else {
    // The world window stays in force after clearing, unlike after a mode change.
    std::fill(image.pixels.begin(), image.pixels.end(), std::uint8_t{0});
    blankRows(image, 1, TEXT_ROWS, BLANK_GRAPHICS_CELL);
  }
  homeCursor(image);
  ++image.changeCount;
  pastLastColumn_ = false;
}

void Screen::setTextColors(std::int16_t foreground, std::int16_t background) {
  // Both colours are checked before either is stored, so one bad argument changes neither.
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  }
  textForeground_ = foreground;
  textBackground_ = background;
}

// Foregrounds 16 to 31 blink; the adapter has three bits of background, so 8 to 15 show as
// 0 to 7.
std::uint8_t Screen::textAttribute() const {
  const int blink = textForeground_ >= 16 ? 0x80 : 0;
  // Foreground 20 on background 9 gives 0x80 | 0x10 | 0x04 = 0x94: blinking colour 4 on background
  // 1.
  return static_cast<std::uint8_t>(blink | (textBackground_ & 0x07) << 4 |
                                   (textForeground_ & 0x0F));
}

PixelPoint Screen::toPixel(std::int16_t x, std::int16_t y) const {
  // window_ is empty until setWorldWindow succeeds and again after a mode change, and is passed on
  // in that state too.
  return worldToPixel(window_, x, y);
}

}  // namespace vorkadel
