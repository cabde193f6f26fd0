#pragma once
// The player's folders that Windows keeps, in UTF-8.

#include <optional>
#include <string>

namespace vorkadel {

enum class KnownFolder {
  RoamingAppData,  // %APPDATA%: settings that follow the player
  LocalAppData,    // %LOCALAPPDATA%: what stays on this computer
};

std::optional<std::string> knownFolderPath(KnownFolder folder);

}  // namespace vorkadel
