#pragma once
// Whole reads and writes at an offset, over calls that may move fewer bytes than asked.

#include <cstdint>
#include <span>

#include "platform/files/system_calls.h"

namespace vorkadel {

// Reads into the buffer from the offset, stopping early only at the end of the file.
// The number of bytes read, or -errno.
std::int64_t readUpTo(SystemCalls& calls, int fd, std::span<std::uint8_t> buffer,
                      std::int64_t offset);

// Writes all of the data at the offset, going on after a partial write. 0, or the error
// number: 61 when the file takes no more bytes.
std::int16_t writeAll(SystemCalls& calls, int fd, std::span<const std::uint8_t> data,
                      std::int64_t offset);

}  // namespace vorkadel
