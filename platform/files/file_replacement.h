#pragma once
// Putting a changed copy of a file in its place atomically: a crash, a kill or a full disk at any
// moment leaves either the old file or the new one at the target path, never a mix.

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/files/system_calls.h"

namespace vorkadel {

// The records written to a file opened for replacement, and what the new file must keep.
struct PendingReplacement {
  std::string targetPath;  // the regular file itself, every symbolic link resolved
  mode_t permissions = 0;
  uid_t owner = 0;
  gid_t group = 0;
  std::map<std::int64_t, std::vector<std::uint8_t>> writtenRecords;  // by byte offset
};

// Writes the original's whole content with the records over it to a temporary file beside the
// target, syncs it and renames it over the target. 0, or the error number; on failure the
// target is untouched and the temporary file removed. Nothing written: nothing done. When the
// directory refuses a new file, the records are written into the original in place instead.
std::int16_t replaceFile(SystemCalls& calls, int originalFd, const PendingReplacement& pending);

}  // namespace vorkadel
