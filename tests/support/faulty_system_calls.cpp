/*
 * Stands between the file code and the host's system calls, and makes chosen calls fail. A test
 * arms a fault first; the counted overrides then ask injectedFailure, which logs and numbers the
 * call, and either return the negated errno or go on to the real call. The counts run from
 * construction and are not reset by arming.
 */
#include "tests/support/faulty_system_calls.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vorkadel {

void FaultySystemCalls::failCall(Call kind, int occurrence, int errnoValue) {
  failKind_ = kind;
  failOccurrence_ = occurrence;
  failErrno_ = errnoValue;
}

// Shares failErrno_ with failCall, so when both are armed the later errno serves both.
void FaultySystemCalls::failCallNumber(int callNumber, int errnoValue) {
  failCallNumber_ = callNumber;
  failErrno_ = errnoValue;
}

void FaultySystemCalls::crashAtCallNumber(int callNumber) {
  crashCallNumber_ = callNumber;
}

void FaultySystemCalls::exitAtCallNumber(int callNumber, int status) {
  exitCallNumber_ = callNumber;
  exitStatus_ = status;
}

int FaultySystemCalls::injectedFailure(Call kind) {
  // Calls that are made to fail are logged and counted too. After Open, Pwrite, Pwrite the last is
  // call 3 but occurrence 2 of its kind.
  calls_.push_back(kind);
  const int callNumber = static_cast<int>(calls_.size());
  const int occurrence = ++kindCounts_[static_cast<std::size_t>(kind)];
  if (callNumber == exitCallNumber_) ::_exit(exitStatus_);
  // Tested before the single failures, so EIO wins once the crash point is reached. The 0 of an
  // unarmed fault matches nothing, as numbers start at 1.
  if (crashCallNumber_ > 0 && callNumber >= crashCallNumber_) return EIO;
  if (callNumber == failCallNumber_) return failErrno_;
  if (failOccurrence_ > 0 && kind == failKind_ && occurrence == failOccurrence_) return failErrno_;
  return 0;
}

int FaultySystemCalls::open(const char* path, int flags, mode_t mode) {
  if (const int failure = injectedFailure(Call::Open)) return -failure;
  return real_.open(path, flags, mode);
}

int FaultySystemCalls::close(int fd) {
  const int failure = injectedFailure(Call::Close);
  const int result = real_.close(fd);
  return failure != 0 ? -failure : result;
}

int FaultySystemCalls::fstat(int fd, struct stat& status) {
  if (const int failure = injectedFailure(Call::Fstat)) return -failure;
  return real_.fstat(fd, status);
}

std::int64_t FaultySystemCalls::pread(int fd, std::span<std::uint8_t> buffer, std::int64_t offset) {
  if (const int failure = injectedFailure(Call::Pread)) return -failure;
  return real_.pread(fd, buffer, offset);
}

std::int64_t FaultySystemCalls::pwrite(int fd, std::span<const std::uint8_t> data,
                                       std::int64_t offset) {
  if (const int failure = injectedFailure(Call::Pwrite)) return -failure;
  if (writeCap_bytes_ == 0) return 0;
  // With a cap of 100, a 512-byte write passes on its first 100 bytes, and the caller sees a short
  // write.
  return real_.pwrite(fd, data.first(std::min(data.size(), writeCap_bytes_)), offset);
}

int FaultySystemCalls::allocate(int fd, std::int64_t offset, std::int64_t length) {
  if (const int failure = injectedFailure(Call::Allocate)) return -failure;
  return real_.allocate(fd, offset, length);
}

int FaultySystemCalls::fdatasync(int fd) {
  if (const int failure = injectedFailure(Call::Fdatasync)) return -failure;
  return real_.fdatasync(fd);
}

int FaultySystemCalls::lockTable(int fd, bool exclusive, int wait_ms) {
  return real_.lockTable(fd, exclusive, wait_ms);
}

int FaultySystemCalls::unlockTable(int fd) {
  return real_.unlockTable(fd);
}

}  // namespace vorkadel
