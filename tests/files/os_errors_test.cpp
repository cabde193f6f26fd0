/*
 * Checks the two translations from errno to the platform's error numbers. errorForErrno sees the
 * number alone, while errorForPathErrno also gets the path, so it can tell a missing file from a
 * missing directory. Both tests walk a table of cases and name the failing row in the message.
 */
#include "platform/files/os_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/errors.h"
#include "tests/files/temporary_directory.h"

namespace vorkadel {
namespace {

TEST(OsErrors, EachErrnoHasItsNumber) {
  struct Case {
    int errnoValue;
    std::int16_t expected;
  };
  // On Linux EAGAIN and EWOULDBLOCK are one number, so their rows must agree. The last three rows
  // are not errors the system sets: 0, -1 and 99999 must fall back to DEVICE_IO_ERROR, as EINVAL
  // and EXDEV do.
  constexpr Case cases[] = {
      {ENOENT, error::FILE_NOT_FOUND},
      {ENOTDIR, error::PATH_NOT_FOUND},
      {EROFS, error::PERMISSION_DENIED},
      {ETXTBSY, error::PERMISSION_DENIED},
      {EBUSY, error::PERMISSION_DENIED},
      {EAGAIN, error::PERMISSION_DENIED},
      {EWOULDBLOCK, error::PERMISSION_DENIED},
      {EACCES, error::PATH_FILE_ACCESS_ERROR},
      {EPERM, error::PATH_FILE_ACCESS_ERROR},
      {EISDIR, error::PATH_FILE_ACCESS_ERROR},
      {ELOOP, error::PATH_FILE_ACCESS_ERROR},
      {ENOSPC, error::DISK_FULL},
      {EDQUOT, error::DISK_FULL},
      {EFBIG, error::DISK_FULL},
      {EIO, error::DEVICE_IO_ERROR},
      {ENXIO, error::DISK_NOT_READY},
      {ENODEV, error::DISK_NOT_READY},
      {ENOMEDIUM, error::DISK_NOT_READY},
      {EMEDIUMTYPE, error::DISK_MEDIA_ERROR},
      {ENAMETOOLONG, error::BAD_FILE_NAME},
      {EINVAL, error::DEVICE_IO_ERROR},
      {EXDEV, error::DEVICE_IO_ERROR},
      {0, error::DEVICE_IO_ERROR},
      {-1, error::DEVICE_IO_ERROR},
      {99999, error::DEVICE_IO_ERROR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorForErrno(c.errnoValue), c.expected)
        << "errno " << c.errnoValue << " (" << std::strerror(c.errnoValue) << ")";
  }
}

class PathErrors : public InTemporaryDirectory {};

TEST_F(PathErrors, AMissingEntryIsPathNotFoundOnlyWhenItsDirectoryIsMissing) {
  std::filesystem::create_directory("SUB");
  struct Case {
    const char* path;
    int errnoValue;
    std::int16_t expected;
  };
  // ENOENT under SUB, which exists, stays FILE_NOT_FOUND; under NODIR, which does not, it becomes
  // PATH_NOT_FOUND. The EACCES row also lies under NODIR, yet the missing directory must not
  // override its own number.
  constexpr Case cases[] = {
      {"MISSING.HS", ENOENT, error::FILE_NOT_FOUND},
      {"SUB/MISSING.HS", ENOENT, error::FILE_NOT_FOUND},
      {"NODIR/MISSING.HS", ENOENT, error::PATH_NOT_FOUND},
      {"SUB/NODIR/MISSING.HS", ENOENT, error::PATH_NOT_FOUND},
      {"/MISSING.HS", ENOENT, error::FILE_NOT_FOUND},
      {"NODIR/MISSING.HS", EACCES, error::PATH_FILE_ACCESS_ERROR},
      {"SUB/X", ENOTDIR, error::PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(errorForPathErrno(c.errnoValue, c.path), c.expected)
        << c.path << " errno " << c.errnoValue;
  }
}

}  // namespace
}  // namespace vorkadel
