#pragma once
// Records written to a file that is saved whole: they are kept until the close and then reach
// the file together, adjacent records in one write. One write that lies within one page is not
// split by a kill, and two such writes do not interleave, so a table saved this way is in the
// file either as it was or as it is now; the file itself (inode, owner, group, mode, links,
// the bytes around the records) stays as it is.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/files/system_calls.h"

namespace vorkadel {

// The records by byte offset; all of one length.
using GatheredWrites = std::map<std::int64_t, std::vector<std::uint8_t>>;

// Reserves the space of every run of adjacent records in a regular file (nothing is written
// when that fails), writes each run with one write and syncs the data. 0, or the error number.
std::int16_t writeGathered(SystemCalls& calls, int fd, bool regularFile,
                           const GatheredWrites& records);

}  // namespace vorkadel
