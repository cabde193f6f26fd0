/*
 * Hands names to the C library as unchanged bytes; a variable set to nothing gives an empty
 * string, not nullopt.
 */
#include "platform/core/host_names.h"

#include <cstdlib>

namespace vorkadel {

std::optional<std::string> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::FILE* openHostFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

}  // namespace vorkadel
