#pragma once
// Every setting of the machine, once: its name, how its value is read, whether the page acts on
// it and its lines of the help. The command line, the settings file, the page's address and
// the help all come from this list; adding a setting is adding an entry.

#include <span>
#include <string>
#include <string_view>

#include "platform/settings/machine_settings.h"

namespace vorkadel {

// What a switch given by its name alone means.
inline constexpr std::string_view SWITCH_ON = "yes";

// How a setting's value is read into the settings, and written in the help.
struct SettingValues {
  // Changes nothing unless Taken.
  SettingOutcome (*read)(MachineSettings& settings, std::string_view text);
  // The values as the help writes them: "cga|hercules", "yes|no", "N", "0-100".
  std::string (*form)();
};

struct Setting {
  std::string_view name;  // without the dashes
  SettingValues values;
  bool isSwitch;          // given by its name alone, it means yes
  bool onPage;            // the page acts on it
  std::string_view help;  // what the help says of it, its lines each ending in '\n'
};

std::span<const Setting> settingList();

// A value that a setting takes by a word.
template <typename Value>
struct SettingWord {
  std::string_view word;
  Value value;
};
// Every monitor, by the word of the monitor setting.
std::span<const SettingWord<Monitor>> monitorWords();
const Setting* settingNamed(std::string_view name);

// As the help shows it: "--video cga|hercules", "--mute[=yes|no]".
std::string settingUsage(const Setting& setting);
// One entry of the help: the usage, then the lines of text in a column beside it (below it
// when the usage is too wide for that).
std::string helpEntry(std::string_view usage, std::string_view lines);
// The help's entries of every setting, in the list's order.
std::string settingListHelp();

}  // namespace vorkadel
