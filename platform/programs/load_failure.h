#pragma once
// The end of a fresh start whose program cannot be loaded, the same on every host.

#include <string>

namespace vorkadel {

// Names the program and the reason on stderr and ends with status 1, or 8 when memory ran out.
[[noreturn]] void failLoad(const std::string& dosName, int errnoValue);

}  // namespace vorkadel
