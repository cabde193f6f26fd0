#include "platform/files/gathered_writes.h"

#include "platform/files/full_io.h"
#include "platform/files/os_errors.h"

namespace vorkadel {

namespace {

struct Run {
  std::int64_t offset = 0;
  std::vector<std::uint8_t> bytes;

  std::int64_t end() const { return offset + static_cast<std::int64_t>(bytes.size()); }
};

std::vector<Run> adjacentRuns(const GatheredWrites& records) {
  std::vector<Run> runs;
  for (const auto& [offset, bytes] : records) {
    if (runs.empty() || runs.back().end() != offset) runs.push_back({offset, {}});
    runs.back().bytes.insert(runs.back().bytes.end(), bytes.begin(), bytes.end());
  }
  return runs;
}

// Once the space is there, the write cannot stop half-way for want of it. A file shorter than
// the runs grows with zero bytes first, which read as the records it lacked: still the old table.
std::int16_t reserveSpace(SystemCalls& calls, int fd, const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    const int result = calls.allocate(fd, run.offset, static_cast<std::int64_t>(run.bytes.size()));
    if (result < 0) return errorForErrno(-result);
  }
  return 0;
}

}  // namespace

std::int16_t writeGathered(SystemCalls& calls, int fd, bool regularFile,
                           const GatheredWrites& records) {
  const std::vector<Run> runs = adjacentRuns(records);
  if (regularFile) {
    if (const std::int16_t failure = reserveSpace(calls, fd, runs)) return failure;
  }
  for (const Run& run : runs) {
    if (const std::int16_t failure = writeAll(calls, fd, run.bytes, run.offset)) return failure;
  }
  // A device takes its writes as they come; only a file's data waits in the page cache.
  if (!regularFile) return 0;
  if (const int result = calls.fdatasync(fd); result < 0) return errorForErrno(-result);
  return 0;
}

}  // namespace vorkadel
