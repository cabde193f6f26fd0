#pragma once
// The colour a lit pixel has on the monitor the adapter drives.

#include <cstdint>

#include "platform/core/machine.h"
#include "platform/settings/machine_settings.h"

namespace vorkadel {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour monitor shows the CGA mode in white and the text mode's characters in light grey;
// a monochrome monitor shows both in its phosphor's colour, the text a little dimmer.
Rgb litColour(VideoAdapter adapter, Monitor monitor, bool textMode);

}  // namespace vorkadel
