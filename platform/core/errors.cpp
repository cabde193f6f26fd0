/*
 * Maps error numbers to texts and routes each failure one of two ways. raise() stores the number
 * in the captured variable and returns, or, with no capture active, throws an UncaughtError whose
 * message is built from the table.
 */
#include "platform/core/errors.h"

#include <array>

namespace vorkadel {

namespace {

struct ErrorEntry {
  std::int16_t number;
  const char* text;
};

constexpr std::array ERROR_TABLE{
    ErrorEntry{error::ILLEGAL_FUNCTION_CALL, "Illegal function call"},
    ErrorEntry{error::OVERFLOW_ERROR, "Overflow"},
    ErrorEntry{error::OUT_OF_MEMORY, "Out of memory"},
    ErrorEntry{error::BAD_FILE_NUMBER, "Bad file name or number"},
    ErrorEntry{error::FILE_NOT_FOUND, "File not found"},
    ErrorEntry{error::BAD_FILE_MODE, "Bad file mode"},
    ErrorEntry{error::FILE_ALREADY_OPEN, "File already open"},
    ErrorEntry{error::DEVICE_IO_ERROR, "Device I/O error"},
    ErrorEntry{error::DISK_FULL, "Disk full"},
    ErrorEntry{error::BAD_RECORD_NUMBER, "Bad record number"},
    ErrorEntry{error::BAD_FILE_NAME, "Bad file name"},
    ErrorEntry{error::PERMISSION_DENIED, "Permission denied"},
    ErrorEntry{error::DISK_NOT_READY, "Disk not ready"},
    ErrorEntry{error::DISK_MEDIA_ERROR, "Disk-media error"},
    ErrorEntry{error::PATH_FILE_ACCESS_ERROR, "Path/File access error"},
    ErrorEntry{error::PATH_NOT_FOUND, "Path not found"},
};

}  // namespace

// A linear search; the result points at a string literal, so it stays valid for the whole run and
// is never null.
const char* errorText(std::int16_t number) {
  for (const ErrorEntry& entry : ERROR_TABLE) {
    if (entry.number == number) return entry.text;
  }
  return "Unprintable error";
}

namespace {

// The report's wording: the error's text and its number.
std::string describe(std::int16_t number) {
  // Number 53 gives "File not found (error 53)".
  std::string description = errorText(number);
  description.append(" (error ").append(std::to_string(number)).append(")");
  return description;
}

}  // namespace

UncaughtError::UncaughtError(std::int16_t number)
    : std::runtime_error(describe(number)), number_(number) {}

void Errors::raise(std::int16_t number) {
  // A second failure under the same capture overwrites the first number. Only a pointer is held,
  // so the variable must outlive the capture.
  if (captured_ == nullptr) throw UncaughtError(number);
  *captured_ = number;
}

}  // namespace vorkadel
