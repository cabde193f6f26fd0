#pragma once
// The operating-system calls the file services make, behind one interface so that tests can
// make any one of them fail, or stop the machine dead, at a chosen moment, and another host
// (Windows, the web page) can give its own.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <span>

namespace vorkadel {

// The table lock covers this one byte, far beyond any table a file holds: where a host's locks
// are mandatory (LockFileEx on Windows) a locked range refuses other handles' reads and writes,
// and a lock on the table's own bytes would make another game's load fail instead of wait.
// Beyond the end of the file the range only meets other table locks.
inline constexpr std::int64_t TABLE_LOCK_OFFSET = std::int64_t{1} << 62;
inline constexpr std::int64_t TABLE_LOCK_LENGTH = 1;
// How long a load or a save waits for another game's lock: a holder that is stopped or hung
// must never keep a player on the high-score screen.
inline constexpr int TABLE_LOCK_WAIT_MS = 1000;

// Each call returns its result, or -errno when it failed; EINTR is retried inside.
class SystemCalls {
 public:
  virtual ~SystemCalls() = default;

  virtual int open(const char* path, int flags, mode_t mode) = 0;
  virtual int close(int fd) = 0;
  virtual int fstat(int fd, struct stat& status) = 0;
  virtual std::int64_t pread(int fd, std::span<std::uint8_t> buffer, std::int64_t offset) = 0;
  virtual std::int64_t pwrite(int fd, std::span<const std::uint8_t> data, std::int64_t offset) = 0;
  // Makes sure the file has disk space for the bytes from the offset, growing it with zero
  // bytes when it is shorter; the bytes it holds are not changed.
  virtual int allocate(int fd, std::int64_t offset, std::int64_t length) = 0;
  virtual int fdatasync(int fd) = 0;
  // The table lock of the open file: shared for a load, exclusive for a save, between every
  // program and tab that uses the file. It belongs to this open file (two opens in one process
  // exclude each other as two processes do) and ends at the latest with its close. Waits at most
  // wait_ms for other holders to let go: 0 with the lock, -ETIMEDOUT when the wait ran out, or
  // -errno when the file cannot be locked. The caller goes on without the lock in both cases.
  virtual int lockTable(int fd, bool exclusive, int wait_ms) = 0;
  // Releases the table lock of the open file; 0 or -errno.
  virtual int unlockTable(int fd) = 0;
};

// The real calls of this process, on the host it was built for (POSIX, Windows, the page).
SystemCalls& hostSystemCalls();

}  // namespace vorkadel
