#pragma once
// System calls answered from a recording: no file is touched. Each write is kept as the
// replayed program made it (its file by the name the program opened it by, its offset, its
// bytes), to be compared with what the recorded run stored.

#include <map>
#include <string>

#include "platform/files/system_calls.h"
#include "platform/replay/replay_machine.h"

namespace vorkadel {

class ReplaySystemCalls final : public SystemCalls {
 public:
  explicit ReplaySystemCalls(ReplayMachine& machine) : machine_(machine) {}

  int open(const char* path, int flags, mode_t mode) override;
  int close(int fd) override;
  int fstat(int fd, struct stat& status) override;
  std::int64_t pread(int fd, std::span<std::uint8_t> buffer, std::int64_t offset) override;
  std::int64_t pwrite(int fd, std::span<const std::uint8_t> data, std::int64_t offset) override;
  int allocate(int fd, std::int64_t offset, std::int64_t length) override;
  int fdatasync(int fd) override;
  int lockTable(int fd, bool exclusive, int wait_ms) override;
  int unlockTable(int fd) override;

 private:
  // The recorded answer of a call that returns only a number; 0 once the replay has stopped.
  std::int64_t answer(FileCallKind kind);

  ReplayMachine& machine_;
  std::map<int, std::string> names_;
};

}  // namespace vorkadel
