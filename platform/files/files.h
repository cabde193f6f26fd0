#pragma once
// DOS file services on numbered files in the current directory, with record buffers.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string_view>

#include "platform/core/errors.h"

namespace vorkadel {

// How a random-access file's writes reach the disk.
enum class WriteMode {
  InPlace,  // each writeRecord writes the file at once
  // Under the exclusive table lock from the open to the close (system_calls.h), the writes are
  // kept and reach the file together on close (gathered_writes.h).
  WholeOnClose,
};

struct OpenFile;
class SystemCalls;

// File numbers 1 to 255 [52]. A number already open cannot be opened again [55]. Names are DOS
// names (see dos_names.h); an empty name or one with a NUL or other control character is [64].
class Files {
 public:
  explicit Files(Errors& errors);
  // With other system calls than the real ones (tests inject failures through them).
  Files(Errors& errors, SystemCalls& systemCalls);
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  void openForInput(std::int16_t fileNumber, std::string_view name);
  void openRandom(std::int16_t fileNumber, std::string_view name, std::int16_t recordLength,
                  WriteMode mode = WriteMode::InPlace);
  // openRandom of a table of `records` records that other programs may save meanwhile: the
  // table is read at the open, in one read under the shared table lock, and readRecord gives
  // that moment's records (records beyond it are read from the file as usual).
  void openRandomTable(std::int16_t fileNumber, std::string_view name, std::int16_t recordLength,
                       std::int32_t records);
  void readRecord(std::int16_t fileNumber, std::int32_t record);
  void writeRecord(std::int16_t fileNumber, std::int32_t record);
  void closeFile(std::int16_t fileNumber);
  void closeAll();

  // The record buffer of a file opened with openRandom, valid until the file is closed; empty
  // when there is none.
  std::span<std::uint8_t> recordBuffer(std::int16_t fileNumber);

 private:
  // The file opened for records, or nullptr after raising the failure.
  OpenFile* openRecords(std::int16_t fileNumber, std::string_view name, std::int16_t recordLength,
                        WriteMode mode);
  // The open file for a record operation, or nullptr after raising 52 or 54.
  OpenFile* recordFile(std::int16_t fileNumber);
  // Whether a file may be opened under the number; raises 52 or 55 when not.
  bool numberFree(std::int16_t fileNumber);
  std::int64_t recordOffset(const OpenFile& file, std::int32_t record) const;

  Errors& errors_;
  SystemCalls& systemCalls_;
  std::map<std::int16_t, std::unique_ptr<OpenFile>> openFiles_;
};

}  // namespace vorkadel
