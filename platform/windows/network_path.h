#pragma once
// Whether a Windows path lies on a network share (\\server\share\..., \\?\UNC\server\...), not
// on a drive or in a device's namespace (\\?\C:\..., \\.\...).

#include <string_view>

namespace vorkadel {

inline bool isNetworkPath(std::wstring_view path) {
  const auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  if (path.size() < 3 || !separator(path[0]) || !separator(path[1])) return false;
  if (path[2] == L'?' || path[2] == L'.') {
    return path.size() > 7 && separator(path[3]) && path.substr(4, 3) == L"UNC" &&
           separator(path[7]);
  }
  return !separator(path[2]);
}

}  // namespace vorkadel
