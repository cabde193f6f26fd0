/*
 * Picks the settings file's path from XDG_CONFIG_HOME, falling back on HOME.
 */
#include <cstdlib>

#include "platform/sdl/settings_file.h"

namespace vorkadel {

std::optional<std::string> hostSettingsFilePath() {
  return settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace vorkadel
