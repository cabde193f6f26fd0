#include "platform/files/file_replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/errors.h"
#include "platform/files/full_io.h"
#include "platform/files/os_errors.h"

namespace vorkadel {

namespace {

constexpr std::size_t COPY_CHUNK_BYTES = 64 * 1024;
constexpr int TEMPORARY_NAME_ATTEMPTS = 100;

struct TemporaryFile {
  std::string path;
  int fd = -1;
  int errnoValue = 0;  // when it could not be created
};

// A new file beside the target, so that the rename stays on one file system.
TemporaryFile createTemporaryBeside(SystemCalls& calls, const std::string& targetPath) {
  const std::string stem = targetPath + "." + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < TEMPORARY_NAME_ATTEMPTS; ++attempt) {
    std::string path = stem + std::to_string(attempt) + ".tmp";
    const int fd =
        calls.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd >= 0) return {std::move(path), fd, 0};
    if (fd != -EEXIST) return {std::move(path), -1, -fd};
  }
  return {{}, -1, EEXIST};
}

std::int16_t copyContent(SystemCalls& calls, int fromFd, int toFd) {
  std::vector<std::uint8_t> chunk(COPY_CHUNK_BYTES);
  std::int64_t offset = 0;
  while (true) {
    const std::int64_t count = readUpTo(calls, fromFd, chunk, offset);
    if (count < 0) return errorForErrno(static_cast<int>(-count));
    if (count == 0) return 0;
    const std::span<const std::uint8_t> data(chunk.data(), static_cast<std::size_t>(count));
    if (const std::int16_t failure = writeAll(calls, toFd, data, offset)) return failure;
    // readUpTo stops short only at the end of the file.
    if (static_cast<std::size_t>(count) < chunk.size()) return 0;
    offset += count;
  }
}

std::int16_t writeRecords(SystemCalls& calls, int fd, const PendingReplacement& pending) {
  for (const auto& [offset, bytes] : pending.writtenRecords) {
    if (const std::int16_t failure = writeAll(calls, fd, bytes, offset)) return failure;
  }
  return 0;
}

std::int16_t writeNewContent(SystemCalls& calls, int originalFd, int temporaryFd,
                             const PendingReplacement& pending) {
  if (const std::int16_t failure = copyContent(calls, originalFd, temporaryFd)) return failure;
  if (const std::int16_t failure = writeRecords(calls, temporaryFd, pending)) return failure;
  // The owner may not be ours to give; the permission bits always are (and chown clears
  // set-id bits, so they come second).
  calls.fchown(temporaryFd, pending.owner, pending.group);
  if (const int result = calls.fchmod(temporaryFd, pending.permissions); result < 0) {
    return errorForErrno(-result);
  }
  if (const int result = calls.fsync(temporaryFd); result < 0) return errorForErrno(-result);
  return 0;
}

// Makes the rename itself durable. The new content is in place by now, so a file system that
// cannot sync a directory is no failure of the save.
void syncDirectoryOf(SystemCalls& calls, const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = calls.open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  calls.fsync(fd);
  calls.close(fd);
}

}  // namespace

std::int16_t replaceFile(SystemCalls& calls, int originalFd, const PendingReplacement& pending) {
  if (pending.writtenRecords.empty()) return 0;
  TemporaryFile temporary = createTemporaryBeside(calls, pending.targetPath);
  if (temporary.fd < 0) {
    // A directory that takes no new file still lets its writable file be saved, in place.
    if (temporary.errnoValue == EACCES || temporary.errnoValue == EPERM) {
      return writeRecords(calls, originalFd, pending);
    }
    return errorForPathErrno(temporary.errnoValue, temporary.path);
  }

  std::int16_t failure = writeNewContent(calls, originalFd, temporary.fd, pending);
  const int closed = calls.close(temporary.fd);
  if (failure == 0 && closed < 0) failure = errorForErrno(-closed);
  if (failure == 0) {
    const int renamed = calls.rename(temporary.path.c_str(), pending.targetPath.c_str());
    if (renamed < 0) failure = errorForErrno(-renamed);
  }
  if (failure != 0) {
    calls.unlink(temporary.path.c_str());
    return failure;
  }
  syncDirectoryOf(calls, pending.targetPath);
  return 0;
}

}  // namespace vorkadel
