#pragma once
// The one place where the operating system's errno values become the program's error numbers.

#include <cstdint>
#include <string_view>

namespace vorkadel {

// The error number for a failed call's errno; 57 (device I/O error) for anything unlisted.
std::int16_t errorForErrno(int errnoValue);

// As errorForErrno, for a call that named a path: a missing entry is 53 when its directory
// exists and 76 when the directory part is missing.
std::int16_t errorForPathErrno(int errnoValue, std::string_view path);

}  // namespace vorkadel
