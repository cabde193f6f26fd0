#pragma once
// The real machine's settings from the settings file and the command line, the command line
// winning; a fresh start after the Hercules driver gets the same words and reads the same file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/machine_settings.h"

namespace vorkadel {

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
// The help text; its usage line names the command as the player typed it.
std::string settingsHelp(std::string_view command);
std::string versionText();

}  // namespace vorkadel
