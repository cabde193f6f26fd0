/*
 * Moves records between a file's record buffer and one of three places: the table read at the
 * open, the writes gathered for the close, or the file itself. Reads try them in that order;
 * writes go to the gathered map if there is one, else straight to the file. Closing writes out
 * what was gathered, then releases the table lock and the descriptor, while discarding skips the
 * writing.
 */
#include "platform/files/open_file.h"

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/files/full_io.h"
#include "platform/files/os_errors.h"

namespace vorkadel {

namespace {

// Only a lock that was had is let go: one that was not had within its wait was gone without, so
// that a held-up game does not hold up this one.
void releaseTableLock(SystemCalls& calls, OpenFile& file) {
  if (file.tableLocked) calls.unlockTable(file.fd);
  file.tableLocked = false;
}

// The whole record must fit. With ten 128-byte records the table has 1280 bytes: record 10 ends at
// 1280 and is inside, record 11 starts there and is read from the file.
bool withinTable(const OpenFile& file, std::int64_t offset) {
  return file.table && offset >= 0 &&
         offset + static_cast<std::int64_t>(file.recordBuffer.size()) <=
             static_cast<std::int64_t>(file.table->size());
}

}  // namespace

void readTableAtOnce(SystemCalls& calls, OpenFile& file, std::int32_t records) {
  if (!file.readable || records <= 0) return;
  // Zero-filled, so records past the end of a shorter file read as zeros.
  std::vector<std::uint8_t> table(file.recordBuffer.size() * static_cast<std::size_t>(records), 0);
  file.tableLocked = calls.lockTable(file.fd, false, TABLE_LOCK_WAIT_MS) == 0;
  const std::int64_t count = readUpTo(calls, file.fd, table, 0);
  releaseTableLock(calls, file);
  if (count < 0) file.tableFailure = errorForErrno(static_cast<int>(-count));
  // Set even after a failed read, because readFileRecord reports tableFailure only for offsets
  // within a table.
  file.table = std::move(table);
}

std::int16_t readFileRecord(SystemCalls& calls, OpenFile& file, std::int64_t offset) {
  if (!file.readable) return error::PATH_FILE_ACCESS_ERROR;
  if (withinTable(file, offset)) {
    if (file.tableFailure != 0) return file.tableFailure;
    const auto first = file.table->begin() + static_cast<std::ptrdiff_t>(offset);
    std::copy(first, first + static_cast<std::ptrdiff_t>(file.recordBuffer.size()),
              file.recordBuffer.begin());
    return 0;
  }
  // Gathered records are not in the file yet, so the program gets its own latest write from here.
  if (file.gathered) {
    const auto written = file.gathered->find(offset);
    if (written != file.gathered->end()) {
      std::copy(written->second.begin(), written->second.end(), file.recordBuffer.begin());
      return 0;
    }
  }
  // Read into a separate buffer, so a failed read leaves the record buffer unchanged; a short read
  // leaves zeros after the last byte.
  std::vector<std::uint8_t> record(file.recordBuffer.size(), 0);
  const std::int64_t count = readUpTo(calls, file.fd, record, offset);
  if (count < 0) return errorForErrno(static_cast<int>(-count));
  // Copied, not swapped, so that the buffer a caller holds stays the record buffer.
  std::copy(record.begin(), record.end(), file.recordBuffer.begin());
  return 0;
}

std::int16_t writeFileRecord(SystemCalls& calls, OpenFile& file, std::int64_t offset) {
  if (file.writeRefusal != 0) return file.writeRefusal;
  if (file.gathered) {
    (*file.gathered)[offset] = file.recordBuffer;
    return 0;
  }
  // Set before the write, so that closeOpenFile also reports a failing close after a write that
  // failed or was partial.
  file.written = true;
  return writeAll(calls, file.fd, file.recordBuffer, offset);
}

std::int16_t closeOpenFile(SystemCalls& calls, OpenFile& file) {
  std::int16_t failure = 0;
  if (file.gathered && !file.gathered->empty()) {
    file.written = true;
    failure = writeGathered(calls, file.fd, file.regularFile, *file.gathered);
  }
  // The lock covers the gathered write and is released through the descriptor, so this belongs
  // between writing and closing.
  releaseTableLock(calls, file);
  const int closed = calls.close(file.fd);
  // An earlier write failure takes precedence, and a close error counts only if something was
  // written.
  if (failure == 0 && closed < 0 && file.written) failure = errorForErrno(-closed);
  file.fd = -1;
  file.gathered.reset();
  return failure;
}

void discardOpenFile(SystemCalls& calls, OpenFile& file) {
  releaseTableLock(calls, file);
  if (file.fd >= 0) calls.close(file.fd);
  file.fd = -1;
  file.gathered.reset();
}

}  // namespace vorkadel
