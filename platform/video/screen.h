#pragma once
// The screen and text services: display modes, drawing in world coordinates, exclusive-or
// images and the 80 x 25 text grid with plain and formatted printing. Every failure raises its
// error number through Errors and leaves the screen unchanged.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/errors.h"
#include "platform/core/machine.h"
#include "platform/core/numbers.h"
#include "platform/video/world_window.h"

namespace vorkadel {

// Argument values of the services, as the game passes them.
inline constexpr std::int16_t DARK = 0;           // a colour
inline constexpr std::int16_t LIT = 1;            // a colour, the foreground of the graphics modes
inline constexpr std::int16_t SOLID = -1;         // drawLine's style
inline constexpr std::int16_t FILLED_BOX = 2;     // drawLine's kind
inline constexpr std::int16_t CURSOR_HIDDEN = 0;  // locateText's cursor flag

class Screen {
 public:
  Screen(Machine& machine, Errors& errors);

  // 0 text, 2 CGA 640x200, 3 Hercules 720x348. [5] for a mode the machine does not offer.
  void setScreenMode(std::int16_t mode);
  void setWorldWindow(Single x1, Single y1, Single x2, Single y2);
  void clearScreen();
  void setTextColors(std::int16_t foreground, std::int16_t background);
  void drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                std::int16_t colour, std::int16_t style, std::int16_t kind);
  void plotPoint(std::int16_t x, std::int16_t y);
  void drawCircle(std::int16_t x, std::int16_t y, Single radius, std::int16_t colour,
                  std::optional<Single> aspect = std::nullopt);
  void floodFill(std::int16_t x, std::int16_t y, std::int16_t paint, std::int16_t border);
  void captureImage(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    std::span<std::uint16_t> image);
  void putImageXor(std::int16_t x, std::int16_t y, std::span<const std::uint16_t> image);
  void locateText(std::int16_t row, std::int16_t column, std::int16_t cursorShown);
  void printText(std::string_view text, bool lineEnd);
  // Values of 16 or 32 bits alike.
  void printFormatted(std::string_view picture, std::int32_t value);

  std::int16_t mode() const { return mode_; }

 private:
  bool offers(std::int16_t mode) const;
  // Raises [5] and answers false in the text mode.
  bool requireGraphics();
  PixelPoint toPixel(std::int16_t x, std::int16_t y) const;
  std::uint8_t textAttribute() const;
  // True when the character changed a pixel or a cell.
  bool printCharacter(ScreenImage& image, std::uint8_t character);
  void endLine(ScreenImage& image);

  Machine& machine_;
  Errors& errors_;
  std::int16_t mode_ = 0;
  std::optional<WorldWindow> window_;
  std::int16_t textForeground_ = 7;
  std::int16_t textBackground_ = 0;
  // The last character went into column 80: the next one goes to the next row.
  bool pastLastColumn_ = false;
};

}  // namespace vorkadel
