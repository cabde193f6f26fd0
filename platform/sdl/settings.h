#pragma once
// The real machine's settings, from the command line: the display adapter, the window and the
// sound. The game itself has none; a fresh start after the Hercules driver gets the same words.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/machine.h"

namespace vorkadel {

enum class Monitor { White, Amber, Green };

inline constexpr int MAX_VOLUME = 100;

struct MachineSettings {
  VideoAdapter adapter = VideoAdapter::Cga;
  bool fullscreen = false;
  int zoom = 0;  // 0: as large as fits the desktop
  int volume = 50;
  bool mute = false;
  Monitor monitor = Monitor::White;  // the Hercules adapter's monochrome monitor
};

struct SettingsParse {
  MachineSettings settings;
  bool help = false;
  std::optional<std::string> error;  // what was wrong with the words
};

SettingsParse parseSettings(const std::vector<std::string>& words);
std::string settingsHelp();

}  // namespace vorkadel
