#pragma once
// System calls around others that record every answer the file services get, the bytes each
// read returned, and, as the run's outcome, the bytes each write stored and in which file.

#include <map>
#include <string>

#include "platform/files/system_calls.h"
#include "platform/replay/replay_recorder.h"

namespace vorkadel {

class RecordingSystemCalls final : public SystemCalls {
 public:
  RecordingSystemCalls(SystemCalls& inner, ReplayRecorder& recorder)
      : inner_(inner), recorder_(recorder) {}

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
  SystemCalls& inner_;
  ReplayRecorder& recorder_;
  std::map<int, std::string> names_;
};

// The name of a file in its folder, as replays keep it.
std::string replayFileName(const char* path);

}  // namespace vorkadel
