/*
 * Chooses a lit pixel's colour from the adapter, the monitor and the mode. The monitor matters
 * only when the adapter is not CGA; its text colour is derived from the phosphor's, so a changed
 * phosphor changes both modes.
 */
#include "platform/settings/monitor_colours.h"

namespace vorkadel {

namespace {

constexpr Rgb CGA_WHITE{255, 255, 255};
constexpr Rgb LIGHT_GREY{170, 170, 170};
constexpr Rgb PAPER_WHITE{235, 235, 225};
constexpr Rgb AMBER{255, 176, 0};
constexpr Rgb GREEN{64, 255, 64};
// The text mode's normal intensity on a monochrome monitor, out of 256.
constexpr int TEXT_INTENSITY = 192;

// Multiplies as int, then drops the fraction: amber {255, 176, 0} becomes {191, 132, 0}.
Rgb dimmed(Rgb colour) {
  return {static_cast<std::uint8_t>(colour.red * TEXT_INTENSITY / 256),
          static_cast<std::uint8_t>(colour.green * TEXT_INTENSITY / 256),
          static_cast<std::uint8_t>(colour.blue * TEXT_INTENSITY / 256)};
}

Rgb phosphor(Monitor monitor) {
  switch (monitor) {
    case Monitor::Amber:
      return AMBER;
    case Monitor::Green:
      return GREEN;
    case Monitor::White:
      break;
  }
  // White leaves the switch and ends here.
  return PAPER_WHITE;
}

}  // namespace

Rgb litColour(VideoAdapter adapter, Monitor monitor, bool textMode) {
  if (adapter == VideoAdapter::Cga) return textMode ? LIGHT_GREY : CGA_WHITE;
  return textMode ? dimmed(phosphor(monitor)) : phosphor(monitor);
}

}  // namespace vorkadel
