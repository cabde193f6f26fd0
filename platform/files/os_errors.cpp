#include "platform/files/os_errors.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <string>

#include "platform/core/errors.h"

namespace vorkadel {

namespace {

struct ErrnoEntry {
  int errnoValue;
  std::int16_t number;
};

// DOS knew a locked or shared file only as "access denied" on a write-protected disk, so every
// kind of busy file is 70; a file too large for the disk is as good as a full disk.
constexpr std::array ERRNO_TABLE{
    ErrnoEntry{ENOENT, error::FILE_NOT_FOUND},
    ErrnoEntry{ENOTDIR, error::PATH_NOT_FOUND},
    ErrnoEntry{EROFS, error::PERMISSION_DENIED},
    ErrnoEntry{ETXTBSY, error::PERMISSION_DENIED},
    ErrnoEntry{EBUSY, error::PERMISSION_DENIED},
    ErrnoEntry{EAGAIN, error::PERMISSION_DENIED},
    ErrnoEntry{EWOULDBLOCK, error::PERMISSION_DENIED},
    ErrnoEntry{EACCES, error::PATH_FILE_ACCESS_ERROR},
    ErrnoEntry{EPERM, error::PATH_FILE_ACCESS_ERROR},
    ErrnoEntry{EISDIR, error::PATH_FILE_ACCESS_ERROR},
    ErrnoEntry{ELOOP, error::PATH_FILE_ACCESS_ERROR},
    ErrnoEntry{ENOSPC, error::DISK_FULL},
    ErrnoEntry{EDQUOT, error::DISK_FULL},
    ErrnoEntry{EFBIG, error::DISK_FULL},
    ErrnoEntry{EIO, error::DEVICE_IO_ERROR},
    ErrnoEntry{ENXIO, error::DISK_NOT_READY},
    ErrnoEntry{ENODEV, error::DISK_NOT_READY},
    ErrnoEntry{ENOMEDIUM, error::DISK_NOT_READY},
    ErrnoEntry{EMEDIUMTYPE, error::DISK_MEDIA_ERROR},
    ErrnoEntry{ENAMETOOLONG, error::BAD_FILE_NAME},
};

bool directoryPartExists(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return true;
  const std::string directory(path.substr(0, slash == 0 ? 1 : slash));
  struct stat status {};
  return ::stat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::int16_t errorForErrno(int errnoValue) {
  for (const ErrnoEntry& entry : ERRNO_TABLE) {
    if (entry.errnoValue == errnoValue) return entry.number;
  }
  return error::DEVICE_IO_ERROR;
}

std::int16_t errorForPathErrno(int errnoValue, std::string_view path) {
  if (errnoValue == ENOENT && !directoryPartExists(path)) return error::PATH_NOT_FOUND;
  return errorForErrno(errnoValue);
}

}  // namespace vorkadel
