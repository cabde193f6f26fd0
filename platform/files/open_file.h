#pragma once
// One open numbered file and the record operations on it. Each operation returns 0 or the
// error number, and on failure has changed nothing.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/files/gathered_writes.h"
#include "platform/files/system_calls.h"

namespace vorkadel {

struct OpenFile {
  int fd = -1;
  bool forRecords = false;  // opened by openRandom, not openForInput
  bool readable = true;     // false when only write access was granted
  // What every write gives instead: 75 for a file marked read-only or opened read-only,
  // 70 on a write-protected disk; 0 when writes go out.
  std::int16_t writeRefusal = 0;
  bool regularFile = false;
  bool written = false;  // then closing may still report a failed write-back
  std::vector<std::uint8_t> recordBuffer;
  // For a file saved whole on close: the writes so far.
  std::optional<GatheredWrites> gathered;
  bool tableLocked = false;  // this file holds the table lock, to be released at the close
  // For a table read at the open: its bytes then, or the failure of that read.
  std::optional<std::vector<std::uint8_t>> table;
  std::int16_t tableFailure = 0;
};

// Reads the first `records` records in one read under the shared table lock; readFileRecord
// gives them from then on. A failure of that read is what reading any of them gives.
void readTableAtOnce(SystemCalls& calls, OpenFile& file, std::int32_t records);

// Fills the record buffer from the offset; past the end of the file with zero bytes.
std::int16_t readFileRecord(SystemCalls& calls, OpenFile& file, std::int64_t offset);

// Writes the record buffer at the offset (or keeps it until the close).
std::int16_t writeFileRecord(SystemCalls& calls, OpenFile& file, std::int64_t offset);

// Writes what was gathered and closes the file; the file is closed either way.
std::int16_t closeOpenFile(SystemCalls& calls, OpenFile& file);

// Closes the file without a word, dropping what was gathered (the old content stays).
void discardOpenFile(SystemCalls& calls, OpenFile& file);

}  // namespace vorkadel
