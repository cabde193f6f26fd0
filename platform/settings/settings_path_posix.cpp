/*
 * Supplies the POSIX side of the settings file: its path from XDG_CONFIG_HOME or HOME, and the
 * help's wording, which must match settingsFilePath.
 */
#include <cstdlib>

#include "platform/settings/settings_file.h"

namespace vorkadel {

std::optional<std::string> hostSettingsFilePath() {
  return settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string_view hostSettingsFileHelp() {
  return "The same settings, read at every start from $XDG_CONFIG_HOME/vorkadel/vorkadel.conf\n"
         "(~/.config/vorkadel/vorkadel.conf when XDG_CONFIG_HOME is not set), one a line:\n";
}

}  // namespace vorkadel
