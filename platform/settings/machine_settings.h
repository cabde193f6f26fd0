#pragma once
// The machine's settings and the one rule that reads them, shared by the desktop (its command
// line and settings file) and the page (its address): the display adapter, the window, the
// sound and the language of the texts. The game itself has none.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/machine.h"

namespace vorkadel {

enum class Monitor { White, Amber, Green };
// How the picture fills its 4:3 box: whole factors, then smoothly to the box; or whole pixels
// only, as large as fits, on black.
enum class Scale { Smooth, Whole };
// Whether the game thread asks the desktop for priority while the dot runs.
enum class PriorityChoice { Auto, Normal };

inline constexpr int MAX_VOLUME = 100;
inline constexpr int MAX_REPLAYS = 100000;

struct MachineSettings {
  VideoAdapter adapter = VideoAdapter::Cga;
  bool fullscreen = false;
  int zoom = 0;  // 0: as large as fits the desktop
  int volume = 50;
  bool mute = false;
  Monitor monitor = Monitor::White;     // the Hercules adapter's monochrome monitor
  int replays = 100;                    // the newest replays kept in replays/; 0 records none
  Language language = Language::Dutch;  // of the game's texts; Dutch is the old game's
  Scale scale = Scale::Smooth;
  PriorityChoice priority = PriorityChoice::Auto;
  friend bool operator==(const MachineSettings&, const MachineSettings&) = default;
};

enum class SettingOutcome { Taken, UnknownName, BadValue };

// One setting by its name without the dashes ("zoom") and its value as typed ("3"); the two
// switches take yes or no. Changes nothing unless Taken.
SettingOutcome applySetting(MachineSettings& settings, std::string_view name,
                            std::string_view value);

// The value of a setting given by its name alone, without one: yes for a switch (fullscreen,
// mute); nothing for the rest, which need a value.
std::optional<std::string_view> valueOfNameAlone(std::string_view name);

// The text with every byte that a terminal or console would act on or could not show (control
// bytes, C1 controls, bytes of no well-formed UTF-8 character) written as \xNN; the letters of
// every alphabet stay as they are.
std::string printable(std::string_view text);

struct AddressSettings {
  MachineSettings settings;
  std::vector<std::string> warnings;  // one for each refused pair, then the unused settings
};

// The page's address (?video=hercules&mute): its name and value pairs, in order, each read as
// a command-line setting is; a refused pair changes nothing (the default stays, unless an
// earlier pair set it) and is named in a warning. The settings the page does not act on (zoom,
// fullscreen, replays) are named once, together, in a last warning.
AddressSettings parseAddressSettings(const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace vorkadel
