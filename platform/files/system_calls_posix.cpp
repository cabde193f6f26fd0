#include "platform/files/system_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace vorkadel {

namespace {

constexpr std::chrono::milliseconds LOCK_POLL{1};

struct flock tableLock(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = TABLE_LOCK_OFFSET;
  lock.l_len = TABLE_LOCK_LENGTH;
  return lock;
}

template <typename Call>
auto retryInterrupted(Call call) {
  while (true) {
    auto result = call();
    if (result >= 0) return result;
    if (errno != EINTR) return static_cast<decltype(result)>(-errno);
  }
}

class PosixSystemCalls final : public SystemCalls {
 public:
  int open(const char* path, int flags, mode_t mode) override {
    return retryInterrupted([&] { return ::open(path, flags, mode); });
  }
  // A close interrupted by a signal has released the descriptor anyway, so it is not retried.
  int close(int fd) override {
    if (::close(fd) == 0) return 0;
    return errno == EINTR ? 0 : -errno;
  }
  int fstat(int fd, struct stat& status) override {
    return retryInterrupted([&] { return ::fstat(fd, &status); });
  }
  std::int64_t pread(int fd, std::span<std::uint8_t> buffer, std::int64_t offset) override {
    return retryInterrupted([&] {
      return static_cast<std::int64_t>(::pread(fd, buffer.data(), buffer.size(), offset));
    });
  }
  std::int64_t pwrite(int fd, std::span<const std::uint8_t> data, std::int64_t offset) override {
    return retryInterrupted(
        [&] { return static_cast<std::int64_t>(::pwrite(fd, data.data(), data.size(), offset)); });
  }
  int allocate(int fd, std::int64_t offset, std::int64_t length) override {
    // posix_fallocate returns its error instead of setting errno.
    while (true) {
      const int error = ::posix_fallocate(fd, offset, length);
      if (error != EINTR) return -error;
    }
  }
  int fdatasync(int fd) override {
    return retryInterrupted([&] { return ::fdatasync(fd); });
  }
  // Open-file-description locks belong to the open file, not to the process, so they work
  // between threads and survive a fork's other copy. A blocking wait could not be bounded
  // without a signal, so the lock is tried again every millisecond until the wait runs out.
  int lockTable(int fd, bool exclusive, int wait_ms) override {
    struct flock lock = tableLock(exclusive ? F_WRLCK : F_RDLCK);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
    while (true) {
      const int result = retryInterrupted([&] { return ::fcntl(fd, F_OFD_SETLK, &lock); });
      if (result == 0) return 0;
      if (result != -EAGAIN && result != -EACCES) return result;
      if (std::chrono::steady_clock::now() >= deadline) return -ETIMEDOUT;
      std::this_thread::sleep_for(LOCK_POLL);
    }
  }
  int unlockTable(int fd) override {
    struct flock lock = tableLock(F_UNLCK);
    return retryInterrupted([&] { return ::fcntl(fd, F_OFD_SETLK, &lock); });
  }
};

}  // namespace

SystemCalls& hostSystemCalls() {
  static PosixSystemCalls calls;
  return calls;
}

}  // namespace vorkadel
