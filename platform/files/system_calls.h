#pragma once
// The operating-system calls the file services make, behind one interface so that tests can
// make any one of them fail, or stop the machine dead, at a chosen moment.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <span>

namespace vorkadel {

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
};

// The real calls of this process.
SystemCalls& posixSystemCalls();

}  // namespace vorkadel
