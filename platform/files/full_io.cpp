/*
 * Both functions repeat the positioned system call, moving offset and buffer on by the bytes
 * already done, until the span is used up, an error comes back or a call moves nothing. The
 * descriptor's own file position plays no part.
 */
#include "platform/files/full_io.h"

#include "platform/core/errors.h"
#include "platform/files/os_errors.h"

namespace vorkadel {

std::int64_t readUpTo(SystemCalls& calls, int fd, std::span<std::uint8_t> buffer,
                      std::int64_t offset) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const std::int64_t count =
        calls.pread(fd, buffer.subspan(done), offset + static_cast<std::int64_t>(done));
    if (count < 0) return count;
    // With 100 bytes left for a 128-byte buffer, one call gives 100, the next asks for 28 and gets
    // 0, and the result is 100.
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return static_cast<std::int64_t>(done);
}

std::int16_t writeAll(SystemCalls& calls, int fd, std::span<const std::uint8_t> data,
                      std::int64_t offset) {
  std::size_t done = 0;
  while (done < data.size()) {
    const std::int64_t count =
        calls.pwrite(fd, data.subspan(done), offset + static_cast<std::int64_t>(done));
    if (count < 0) return errorForErrno(static_cast<int>(-count));
    // A write that takes nothing without saying why: the disk has no room left.
    if (count == 0) return error::DISK_FULL;
    done += static_cast<std::size_t>(count);
  }
  return 0;
}

}  // namespace vorkadel
