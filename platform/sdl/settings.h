#pragma once
// The real machine's settings: the display adapter, the window and the sound. The game itself
// has none. They come from the settings file and the command line, the command line winning;
// a fresh start after the Hercules driver gets the same words and reads the same file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/machine.h"

namespace vorkadel {

enum class Monitor { White, Amber, Green };

inline constexpr int MAX_VOLUME = 100;
inline constexpr int MAX_REPLAYS = 100000;

struct MachineSettings {
  VideoAdapter adapter = VideoAdapter::Cga;
  bool fullscreen = false;
  int zoom = 0;  // 0: as large as fits the desktop
  int volume = 50;
  bool mute = false;
  Monitor monitor = Monitor::White;  // the Hercules adapter's monochrome monitor
  int replays = 100;                 // the newest replays kept in replays/; 0 records none
  friend bool operator==(const MachineSettings&, const MachineSettings&) = default;
};

enum class SettingOutcome { Taken, UnknownName, BadValue };

// One setting by its name without the dashes ("zoom") and its value as typed ("3"); the two
// switches take yes or no. Changes nothing unless Taken.
SettingOutcome applySetting(MachineSettings& settings, std::string_view name,
                            std::string_view value);

struct SettingsParse {
  MachineSettings settings;
  bool help = false;
  bool version = false;
  std::string replayPath;            // --replay FILE: show that run instead of playing
  std::optional<std::string> error;  // what was wrong with the words
};

// The command line's words, over the settings given (those of the settings file).
SettingsParse parseSettings(const std::vector<std::string>& words,
                            const MachineSettings& base = {});
std::string settingsHelp();
std::string versionText();

}  // namespace vorkadel
