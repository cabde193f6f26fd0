#pragma once
// Error numbers, their texts, and the error capture through which every service fails.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vorkadel {

namespace error {
inline constexpr std::int16_t ILLEGAL_FUNCTION_CALL = 5;
inline constexpr std::int16_t OVERFLOW_ERROR = 6;
inline constexpr std::int16_t OUT_OF_MEMORY = 7;
inline constexpr std::int16_t BAD_FILE_NUMBER = 52;
inline constexpr std::int16_t FILE_NOT_FOUND = 53;
inline constexpr std::int16_t BAD_FILE_MODE = 54;
inline constexpr std::int16_t FILE_ALREADY_OPEN = 55;
inline constexpr std::int16_t DEVICE_IO_ERROR = 57;
inline constexpr std::int16_t DISK_FULL = 61;
inline constexpr std::int16_t BAD_RECORD_NUMBER = 63;
inline constexpr std::int16_t BAD_FILE_NAME = 64;
inline constexpr std::int16_t PERMISSION_DENIED = 70;
inline constexpr std::int16_t DISK_NOT_READY = 71;
inline constexpr std::int16_t DISK_MEDIA_ERROR = 72;
inline constexpr std::int16_t PATH_FILE_ACCESS_ERROR = 75;
inline constexpr std::int16_t PATH_NOT_FOUND = 76;
}  // namespace error

// The error's name as the runtime reported it; "Unprintable error" for an unknown number.
const char* errorText(std::int16_t number);

// A failure while no capture is active: it ends the program with a report naming the text.
class UncaughtError : public std::runtime_error {
 public:
  explicit UncaughtError(std::int16_t number);
  std::int16_t number() const { return number_; }

 private:
  std::int16_t number_;
};

// The one way a service fails. While a capture is active the number lands in the captured
// variable and raise() returns, so the service must return at once having changed nothing;
// otherwise raise() throws UncaughtError.
class Errors {
 public:
  void captureInto(std::int16_t& variable) { captured_ = &variable; }
  void releaseCapture() { captured_ = nullptr; }
  bool capturing() const { return captured_ != nullptr; }

  void raise(std::int16_t number);

 private:
  std::int16_t* captured_ = nullptr;
};

// The capture on for a scope: given up however the scope is left, so a step that throws (the
// end of the program, a fresh start) leaves no stale capture behind.
class ErrorCapture {
 public:
  ErrorCapture(Errors& errors, std::int16_t& variable) : errors_(errors) {
    errors_.captureInto(variable);
  }
  ~ErrorCapture() { errors_.releaseCapture(); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

 private:
  Errors& errors_;
};

}  // namespace vorkadel
