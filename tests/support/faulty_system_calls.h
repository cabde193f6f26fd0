#pragma once
// The real system calls, with failures and a dead stop injected where a test asks for them.

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/files/system_calls.h"

namespace vorkadel {

enum class Call { Open, Close, Fstat, Pread, Pwrite, Allocate, Fdatasync };

class FaultySystemCalls final : public SystemCalls {
 public:
  // The n-th call (from 1) of the kind fails with the errno and does nothing.
  void failCall(Call kind, int occurrence, int errnoValue);
  // The k-th call of any kind (from 1) fails with the errno and does nothing.
  void failCallNumber(int callNumber, int errnoValue);
  // From the k-th call on the machine has stopped dead: nothing more reaches the disk and
  // every call fails with EIO (a close still releases its descriptor, so nothing leaks).
  void crashAtCallNumber(int callNumber);
  // The process ends at once before the k-th call, as a kill would end it (for a forked child).
  void exitAtCallNumber(int callNumber, int status);
  // Each pwrite moves at most this many bytes.
  void capWriteBytes(std::size_t bytes) { writeCap_bytes_ = bytes; }

  const std::vector<Call>& calls() const { return calls_; }

  int open(const char* path, int flags, mode_t mode) override;
  int close(int fd) override;
  int fstat(int fd, struct stat& status) override;
  std::int64_t pread(int fd, std::span<std::uint8_t> buffer, std::int64_t offset) override;
  std::int64_t pwrite(int fd, std::span<const std::uint8_t> data, std::int64_t offset) override;
  int allocate(int fd, std::int64_t offset, std::int64_t length) override;
  int fdatasync(int fd) override;
  // Locks are passed through and not counted: a lock that fails only means going on without it.
  int lockTable(int fd, bool exclusive, int wait_ms) override;
  int unlockTable(int fd) override;

 private:
  static constexpr std::size_t CALL_KINDS = 7;

  // The errno the call is to fail with, or 0 when it is to be made.
  int injectedFailure(Call kind);

  SystemCalls& real_ = hostSystemCalls();
  std::vector<Call> calls_;
  std::array<int, CALL_KINDS> kindCounts_{};
  Call failKind_ = Call::Open;
  int failOccurrence_ = 0;
  int failCallNumber_ = 0;
  int failErrno_ = 0;
  int crashCallNumber_ = 0;
  int exitCallNumber_ = 0;
  int exitStatus_ = 0;
  std::size_t writeCap_bytes_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace vorkadel
