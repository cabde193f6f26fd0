#include "platform/files/file_opening.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/core/errors.h"
#include "platform/files/dos_names.h"
#include "platform/files/os_errors.h"

namespace vorkadel {

namespace {

constexpr int COMMON_FLAGS = O_CLOEXEC | O_NOCTTY;
constexpr mode_t NEW_FILE_PERMISSIONS = 0666;  // less the umask
constexpr mode_t ANY_WRITE_PERMISSION = 0222;

struct Opened {
  int fd = -1;
  int access = O_RDWR;
  std::int16_t writeRefusal = 0;
  std::int16_t error = 0;
};

bool accessRefused(int result) {
  return result == -EACCES || result == -EPERM;
}

// Created only when missing: a kernel that protects shared sticky folders refuses an O_CREAT
// open of another user's file there, even one the player may write.
int openReadWrite(SystemCalls& calls, const std::string& path) {
  const int existing = calls.open(path.c_str(), O_RDWR | COMMON_FLAGS, 0);
  if (existing != -ENOENT) return existing;
  return calls.open(path.c_str(), O_RDWR | O_CREAT | COMMON_FLAGS, NEW_FILE_PERMISSIONS);
}

// DOS's fallback when read-write access is refused; a write-protected disk opens read-only
// and only the first write finds out. A failed fallback reports the first refusal.
Opened openWithFallback(SystemCalls& calls, const std::string& path) {
  const int first = openReadWrite(calls, path);
  if (first >= 0) return {first, O_RDWR, 0, 0};
  if (accessRefused(first)) {
    const int writeOnly = calls.open(path.c_str(), O_WRONLY | COMMON_FLAGS, 0);
    if (writeOnly >= 0) return {writeOnly, O_WRONLY, 0, 0};
  }
  if (accessRefused(first) || first == -EROFS) {
    const int readOnly = calls.open(path.c_str(), O_RDONLY | COMMON_FLAGS, 0);
    const std::int16_t refusal =
        first == -EROFS ? error::PERMISSION_DENIED : error::PATH_FILE_ACCESS_ERROR;
    if (readOnly >= 0) return {readOnly, O_RDONLY, refusal, 0};
  }
  return {-1, 0, 0, errorForPathErrno(-first, path)};
}

// The status of the opened file; a directory is refused as DOS refused it.
std::int16_t checkOpened(SystemCalls& calls, int fd, struct stat& status) {
  if (const int result = calls.fstat(fd, status); result < 0) return errorForErrno(-result);
  if (S_ISDIR(status.st_mode)) return error::PATH_FILE_ACCESS_ERROR;
  return 0;
}

std::int16_t closeAfterFailure(SystemCalls& calls, int fd, std::int16_t failure) {
  calls.close(fd);
  return failure;
}

}  // namespace

std::int16_t openInputFile(SystemCalls& calls, std::string_view name, OpenFile& file) {
  const std::string path = hostPathOf(name);
  // Nothing is ever read through an input file, so a FIFO must not block the open.
  const int fd = calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | COMMON_FLAGS, 0);
  if (fd < 0) return errorForPathErrno(-fd, path);
  struct stat status {};
  if (const std::int16_t failure = checkOpened(calls, fd, status)) {
    return closeAfterFailure(calls, fd, failure);
  }
  file = OpenFile{};
  file.fd = fd;
  return 0;
}

std::int16_t openRecordFile(SystemCalls& calls, std::string_view name, std::int16_t recordLength,
                            WriteMode mode, OpenFile& file) {
  const std::string path = hostPathOf(name);
  const Opened opened = openWithFallback(calls, path);
  if (opened.fd < 0) return opened.error;
  struct stat status {};
  if (const std::int16_t failure = checkOpened(calls, opened.fd, status)) {
    return closeAfterFailure(calls, opened.fd, failure);
  }
  OpenFile result;
  result.fd = opened.fd;
  result.forRecords = true;
  result.readable = opened.access != O_WRONLY;
  result.writeRefusal = opened.writeRefusal;
  // The DOS read-only attribute: no write permission for anyone, whoever runs the program.
  if (result.writeRefusal == 0 && (status.st_mode & ANY_WRITE_PERMISSION) == 0) {
    result.writeRefusal = error::PATH_FILE_ACCESS_ERROR;
  }
  result.regularFile = S_ISREG(status.st_mode);
  result.recordBuffer.assign(static_cast<std::size_t>(recordLength), 0);
  if (mode == WriteMode::WholeOnClose && result.writeRefusal == 0) {
    result.gathered.emplace();
    result.tableLocked = calls.lockTable(result.fd, true, TABLE_LOCK_WAIT_MS) == 0;
  }
  file = std::move(result);
  return 0;
}

}  // namespace vorkadel
