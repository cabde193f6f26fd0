// The settings file on Windows: vorkadel\vorkadel.conf in the player's roaming application
// data (%APPDATA%), which follows the player from computer to computer as settings should.

#include "platform/settings/settings_file.h"
#include "platform/windows/known_folders.h"

namespace vorkadel {

std::optional<std::string> hostSettingsFilePath() {
  const std::optional<std::string> folder = knownFolderPath(KnownFolder::RoamingAppData);
  if (!folder) return std::nullopt;
  return *folder + "\\vorkadel\\vorkadel.conf";
}

std::string_view hostSettingsFileHelp() {
  return "The same settings, read at every start from %APPDATA%\\vorkadel\\vorkadel.conf, one a\n"
         "line:\n";
}

}  // namespace vorkadel
