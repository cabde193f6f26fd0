/*
 * Answers the program's file calls with the recording's next answer of the same kind, taken from
 * the replay machine. open notes the name behind each descriptor, pwrite uses it to label the
 * bytes it hands to the machine, and close forgets it. Once the machine has stopped, no more
 * answers are taken: open, fstat, pread and pwrite fail, and the other calls return 0.
 */
#include "platform/replay/replay_system_calls.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/replay/recording_system_calls.h"

namespace vorkadel {

namespace {
// An answer out of an int's range is no answer a system call gives.
int asInt(std::int64_t result) {
  // A recorded 3000000000 would change its value when narrowed to an int, so it becomes -EIO
  // instead.
  if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) {
    return -EIO;
  }
  return static_cast<int>(result);
}
}  // namespace

std::int64_t ReplaySystemCalls::answer(FileCallKind kind) {
  if (machine_.stopped()) return 0;
  return machine_.fileAnswer(kind).result;
}

int ReplaySystemCalls::open(const char* path, int /*flags*/, mode_t /*mode*/) {
  if (machine_.stopped()) return -ENOENT;
  const FileAnswer& recorded = machine_.fileAnswer(FileCallKind::Open);
  const std::string name = replayFileName(path);
  if (name != recorded.name) {
    machine_.differs("the program opens " + name + " where the recording opens " + recorded.name);
  }
  const int fd = asInt(recorded.result);
  // A failed open gives no descriptor, so no name is kept for it.
  if (fd >= 0) names_[fd] = name;
  return fd;
}

int ReplaySystemCalls::close(int fd) {
  // Forgotten whatever the recorded close answers, so a later write to this number is not put down
  // to the old file.
  names_.erase(fd);
  return asInt(answer(FileCallKind::Close));
}

int ReplaySystemCalls::fstat(int /*fd*/, struct stat& status) {
  if (machine_.stopped()) return -EIO;
  const FileAnswer& recorded = machine_.fileAnswer(FileCallKind::Fstat);
  // Fields the recording does not hold are zero rather than left over from the caller.
  status = {};
  status.st_mode = static_cast<mode_t>(recorded.mode);
  status.st_size = static_cast<off_t>(recorded.size);
  return asInt(recorded.result);
}

std::int64_t ReplaySystemCalls::pread(int /*fd*/, std::span<std::uint8_t> buffer,
                                      std::int64_t /*offset*/) {
  if (machine_.stopped()) return -EIO;
  const FileAnswer& recorded = machine_.fileAnswer(FileCallKind::Pread);
  // Bounded by both sides: 512 recorded bytes read into a buffer of 100 copy 100 and return 100.
  const std::size_t count = std::min(recorded.bytes.size(), buffer.size());
  std::copy_n(recorded.bytes.begin(), count, buffer.begin());
  // A recorded failure is negative and so passes through the minimum unchanged.
  return std::min(recorded.result, static_cast<std::int64_t>(count));
}

std::int64_t ReplaySystemCalls::pwrite(int fd, std::span<const std::uint8_t> data,
                                       std::int64_t offset) {
  if (machine_.stopped()) return -EIO;
  const FileAnswer& recorded = machine_.fileAnswer(FileCallKind::Pwrite);
  const auto name = names_.find(fd);
  // The whole of the data is kept, even where the recorded answer is a short count or an error. A
  // descriptor with no known name gives an empty one.
  machine_.fileWritten(
      {name == names_.end() ? std::string() : name->second, offset, {data.begin(), data.end()}});
  // Never claims more than was offered: 20 bytes offered against a recorded 30 return 20.
  return std::min(recorded.result, static_cast<std::int64_t>(data.size()));
}

int ReplaySystemCalls::allocate(int /*fd*/, std::int64_t /*offset*/, std::int64_t /*length*/) {
  return asInt(answer(FileCallKind::Allocate));
}

int ReplaySystemCalls::fdatasync(int /*fd*/) {
  return asInt(answer(FileCallKind::Fdatasync));
}

int ReplaySystemCalls::lockTable(int /*fd*/, bool /*exclusive*/, int /*wait_ms*/) {
  return asInt(answer(FileCallKind::LockTable));
}

int ReplaySystemCalls::unlockTable(int /*fd*/) {
  return asInt(answer(FileCallKind::UnlockTable));
}

}  // namespace vorkadel
