#pragma once
// A path as the host calls here take it, in UTF-8 on every host, and back. A path's string()
// would be the code page on Windows, which loses an é in a player's folder.

#include <filesystem>
#include <string>

namespace vorkadel {

inline std::string utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

inline std::filesystem::path pathOfUtf8(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

}  // namespace vorkadel
