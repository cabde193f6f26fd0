// Reading a file on a POSIX host: opened without waiting, so that a FIFO or a device cannot
// hold up the start, and read only when fstat calls it a regular file.

#include "platform/host/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace vorkadel {

namespace {

struct OpenFile {
  explicit OpenFile(int open) : fd(open) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { ::close(fd); }
  int fd = -1;
};

}  // namespace

HostFileText readHostFile(const std::string& path, std::size_t mostBytes, HostFileLength longer) {
  HostFileText file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    file.error = errno;
    return file;
  }
  const OpenFile opened(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    file.error = errno;
    return file;
  }
  file.regular = S_ISREG(status.st_mode);
  if (!file.regular) return file;
  const bool refuseLonger = longer == HostFileLength::Refuse;
  if (refuseLonger && static_cast<std::uintmax_t>(status.st_size) > mostBytes) {
    file.tooLong = true;
    return file;
  }
  // One byte more tells a file that has grown since fstat.
  file.text.resize(refuseLonger ? mostBytes + 1 : mostBytes);
  std::size_t length = 0;
  while (length < file.text.size()) {
    const ssize_t got = ::read(fd, file.text.data() + length, file.text.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      file.error = errno;
      file.text.clear();
      return file;
    }
    if (got == 0) break;
    length += static_cast<std::size_t>(got);
  }
  file.tooLong = refuseLonger && length > mostBytes;
  file.text.resize(file.tooLong ? 0 : length);
  return file;
}

}  // namespace vorkadel
