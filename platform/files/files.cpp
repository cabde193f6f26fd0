/*
 * Keeps the table of open files by number and turns each failure into a raised error. The open
 * calls check their arguments, let file_opening do the work and enter the file in the table only
 * on success. Record calls look the file up, convert the record number to a byte offset and hand
 * over to open_file, with data passing through the file's record buffer. Closing takes the entry
 * out of the table and writes any gathered records, whereas destruction drops them.
 */
#include "platform/files/files.h"

#include "platform/files/dos_names.h"
#include "platform/files/file_opening.h"
#include "platform/files/open_file.h"
#include "platform/files/system_calls.h"

namespace vorkadel {

namespace {

constexpr std::int16_t FIRST_FILE_NUMBER = 1;
constexpr std::int16_t LAST_FILE_NUMBER = 255;

}  // namespace

Files::Files(Errors& errors) : Files(errors, hostSystemCalls()) {}

Files::Files(Errors& errors, SystemCalls& systemCalls)
    : errors_(errors), systemCalls_(systemCalls) {}

// The program is being torn down without closing: gathered writes are dropped, so the file
// keeps its old content whole.
Files::~Files() {
  for (auto& entry : openFiles_) discardOpenFile(systemCalls_, *entry.second);
}

// The range is tested before the table, so a number such as 0 or 256 raises BAD_FILE_NUMBER and
// never FILE_ALREADY_OPEN.
bool Files::numberFree(std::int16_t fileNumber) {
  if (fileNumber < FIRST_FILE_NUMBER || fileNumber > LAST_FILE_NUMBER) {
    errors_.raise(error::BAD_FILE_NUMBER);
    return false;
  }
  if (openFiles_.contains(fileNumber)) {
    errors_.raise(error::FILE_ALREADY_OPEN);
    return false;
  }
  return true;
}

void Files::openForInput(std::int16_t fileNumber, std::string_view name) {
  if (!numberFree(fileNumber)) return;
  if (!isAcceptableFileName(name)) return errors_.raise(error::BAD_FILE_NAME);
  // Filled outside the table, so a failed open leaves the number free for another try.
  auto file = std::make_unique<OpenFile>();
  if (const std::int16_t failure = openInputFile(systemCalls_, name, *file)) {
    return errors_.raise(failure);
  }
  openFiles_.emplace(fileNumber, std::move(file));
}

// The arguments are checked before the disk is touched, because opening for records can create the
// file: a bad length or name must not leave a new file behind. The returned pointer stays good
// while other files open and close, since the table holds the OpenFile through a unique_ptr.
OpenFile* Files::openRecords(std::int16_t fileNumber, std::string_view name,
                             std::int16_t recordLength, WriteMode mode) {
  if (!numberFree(fileNumber)) return nullptr;
  if (recordLength <= 0) {
    errors_.raise(error::ILLEGAL_FUNCTION_CALL);
    return nullptr;
  }
  if (!isAcceptableFileName(name)) {
    errors_.raise(error::BAD_FILE_NAME);
    return nullptr;
  }
  auto file = std::make_unique<OpenFile>();
  if (const std::int16_t failure = openRecordFile(systemCalls_, name, recordLength, mode, *file)) {
    errors_.raise(failure);
    return nullptr;
  }
  return openFiles_.emplace(fileNumber, std::move(file)).first->second.get();
}

void Files::openRandom(std::int16_t fileNumber, std::string_view name, std::int16_t recordLength,
                       WriteMode mode) {
  openRecords(fileNumber, name, recordLength, mode);
}

void Files::openRandomTable(std::int16_t fileNumber, std::string_view name,
                            std::int16_t recordLength, std::int32_t records) {
  OpenFile* file = openRecords(fileNumber, name, recordLength, WriteMode::InPlace);
  // A failed table read raises nothing here; it is stored in the file and raised by the readRecord
  // calls that fall inside the table.
  if (file != nullptr) readTableAtOnce(systemCalls_, *file, records);
}

OpenFile* Files::recordFile(std::int16_t fileNumber) {
  const auto open = openFiles_.find(fileNumber);
  if (open == openFiles_.end()) {
    errors_.raise(error::BAD_FILE_NUMBER);
    return nullptr;
  }
  if (!open->second->forRecords) {
    errors_.raise(error::BAD_FILE_MODE);
    return nullptr;
  }
  return open->second.get();
}

// Records count from 1, so with 128-byte records record 1 is at offset 0 and record 3 at 256. The
// factors are widened first, as a large record number times the length can exceed 32 bits.
std::int64_t Files::recordOffset(const OpenFile& file, std::int32_t record) const {
  return (static_cast<std::int64_t>(record) - 1) *
         static_cast<std::int64_t>(file.recordBuffer.size());
}

void Files::readRecord(std::int16_t fileNumber, std::int32_t record) {
  OpenFile* file = recordFile(fileNumber);
  if (file == nullptr) return;
  // Record 0 or below would give a negative offset, so it is stopped before recordOffset is used.
  if (record <= 0) return errors_.raise(error::BAD_RECORD_NUMBER);
  if (const std::int16_t failure =
          readFileRecord(systemCalls_, *file, recordOffset(*file, record))) {
    errors_.raise(failure);
  }
}

void Files::writeRecord(std::int16_t fileNumber, std::int32_t record) {
  OpenFile* file = recordFile(fileNumber);
  if (file == nullptr) return;
  if (record <= 0) return errors_.raise(error::BAD_RECORD_NUMBER);
  if (const std::int16_t failure =
          writeFileRecord(systemCalls_, *file, recordOffset(*file, record))) {
    errors_.raise(failure);
  }
}

// The file leaves the table before its data goes out, so that a failure that ends the program
// finds it closed.
void Files::closeFile(std::int16_t fileNumber) {
  const auto open = openFiles_.find(fileNumber);
  if (open == openFiles_.end()) return;
  // Ownership moves to this local, which keeps the OpenFile alive for closeOpenFile after its
  // table entry is gone.
  const std::unique_ptr<OpenFile> file = std::move(open->second);
  openFiles_.erase(open);
  if (const std::int16_t failure = closeOpenFile(systemCalls_, *file)) errors_.raise(failure);
}

// Files close in ascending number order. Since closeFile erases the entry before it can raise, the
// loop advances even past a file whose close fails.
void Files::closeAll() {
  while (!openFiles_.empty()) closeFile(openFiles_.begin()->first);
}

// Unlike recordFile, this raises no error for an unknown number or an input file.
std::span<std::uint8_t> Files::recordBuffer(std::int16_t fileNumber) {
  const auto open = openFiles_.find(fileNumber);
  if (open == openFiles_.end() || !open->second->forRecords) return {};
  return open->second->recordBuffer;
}

}  // namespace vorkadel
