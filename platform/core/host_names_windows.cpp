// The environment and file paths through Windows' wide calls.

#include "platform/core/host_names.h"

#include <stdlib.h>

#include <cstdio>

#include "platform/windows/utf16.h"

namespace vorkadel {

std::optional<std::string> environmentValue(const char* name) {
  const wchar_t* value = ::_wgetenv(widened(name).c_str());
  if (value == nullptr) return std::nullopt;
  return narrowed(value);
}

std::FILE* openHostFile(const std::string& path, const char* mode) {
  return ::_wfopen(widened(path).c_str(), widened(mode).c_str());
}

}  // namespace vorkadel
