#pragma once
// DOS file services on numbered files in the current directory, with record buffers.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/errors.h"

namespace vorkadel {

// How a random-access file's writes reach the disk.
enum class WriteMode {
  InPlace,         // each writeRecord writes the file itself
  ReplaceOnClose,  // writes go to a copy beside the file, put in place atomically on close
};

class Files {
 public:
  explicit Files(Errors& errors);
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  void openForInput(std::int16_t fileNumber, std::string_view name);
  void openRandom(std::int16_t fileNumber, std::string_view name, std::int16_t recordLength,
                  WriteMode mode = WriteMode::InPlace);
  void readRecord(std::int16_t fileNumber, std::int32_t record);
  void writeRecord(std::int16_t fileNumber, std::int32_t record);
  void closeFile(std::int16_t fileNumber);
  void closeAll();

  // The record buffer of a file opened with openRandom; empty when there is none.
  std::span<std::uint8_t> recordBuffer(std::int16_t fileNumber);
};

}  // namespace vorkadel
