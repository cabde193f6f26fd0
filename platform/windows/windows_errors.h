#pragma once
// Windows' error codes as the errno values the file services know.

#include <cstdint>

namespace vorkadel {

// The errno value for a GetLastError() code; EIO for anything unlisted.
int errnoForWindowsError(std::uint32_t windowsError);

}  // namespace vorkadel
