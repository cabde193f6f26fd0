/*
 * Forwards each file call to the wrapped system calls, records the answer and returns it
 * unchanged. A successful open also remembers the bare file name under its descriptor, so that a
 * later write can be recorded with the file it went to. Close forgets the name, since the system
 * may give the same number to another file.
 */
#include "platform/replay/recording_system_calls.h"

#include <string_view>

namespace vorkadel {

std::string replayFileName(const char* path) {
  const std::string_view whole(path);
  // "data/scores.dat" gives "scores.dat"; a path without a slash is kept whole.
  const std::size_t slash = whole.find_last_of('/');
  return std::string(slash == std::string_view::npos ? whole : whole.substr(slash + 1));
}

int RecordingSystemCalls::open(const char* path, int flags, mode_t mode) {
  const int fd = inner_.open(path, flags, mode);
  recorder_.fileCall(FileCallKind::Open, fd).text(replayFileName(path));
  // A failed open is recorded above but gets no entry, as there is no descriptor to file it under.
  if (fd >= 0) names_[fd] = replayFileName(path);
  return fd;
}

int RecordingSystemCalls::close(int fd) {
  const int result = inner_.close(fd);
  recorder_.fileCall(FileCallKind::Close, result);
  names_.erase(fd);
  return result;
}

int RecordingSystemCalls::fstat(int fd, struct stat& status) {
  const int result = inner_.fstat(fd, status);
  ReplayEncoder& out = recorder_.fileCall(FileCallKind::Fstat, result);
  // The replay reader expects a mode and a size only after a successful result, so both sides must
  // keep this condition.
  if (result >= 0) {
    out.number(status.st_mode);
    out.signedNumber(status.st_size);
  }
  return result;
}

std::int64_t RecordingSystemCalls::pread(int fd, std::span<std::uint8_t> buffer,
                                         std::int64_t offset) {
  const std::int64_t result = inner_.pread(fd, buffer, offset);
  // Only bytes the read delivered are recorded: a result of 3 for a buffer of 512 stores 3, and
  // end of file or an error stores an empty block.
  const std::size_t read = result > 0 ? static_cast<std::size_t>(result) : 0;
  recorder_.fileCall(FileCallKind::Pread, result).data(buffer.first(read));
  return result;
}

std::int64_t RecordingSystemCalls::pwrite(int fd, std::span<const std::uint8_t> data,
                                          std::int64_t offset) {
  const std::int64_t result = inner_.pwrite(fd, data, offset);
  ReplayEncoder& out = recorder_.fileCall(FileCallKind::Pwrite, result);
  const auto name = names_.find(fd);
  // A descriptor that was not opened through this object is recorded with an empty name.
  out.text(name == names_.end() ? std::string() : name->second);
  out.signedNumber(offset);
  out.data(data);
  return result;
}

int RecordingSystemCalls::allocate(int fd, std::int64_t offset, std::int64_t length) {
  const int result = inner_.allocate(fd, offset, length);
  recorder_.fileCall(FileCallKind::Allocate, result);
  return result;
}

int RecordingSystemCalls::fdatasync(int fd) {
  const int result = inner_.fdatasync(fd);
  recorder_.fileCall(FileCallKind::Fdatasync, result);
  return result;
}

int RecordingSystemCalls::lockTable(int fd, bool exclusive, int wait_ms) {
  const int result = inner_.lockTable(fd, exclusive, wait_ms);
  recorder_.fileCall(FileCallKind::LockTable, result);
  return result;
}

int RecordingSystemCalls::unlockTable(int fd) {
  const int result = inner_.unlockTable(fd);
  recorder_.fileCall(FileCallKind::UnlockTable, result);
  return result;
}

}  // namespace vorkadel
