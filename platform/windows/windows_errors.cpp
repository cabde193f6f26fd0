/*
 * Turns a Windows error code into an errno value by searching a small constant table from the top.
 * Several Windows codes may share one errno value, but a code listed twice would only ever give
 * its first row. EDQUOT, ENOMEDIUM and EMEDIUMTYPE are the project's own numbers from
 * posix_forms.h, which the Windows build includes ahead of this source.
 */
#include "platform/windows/windows_errors.h"

#include <windows.h>

#include <array>
#include <cerrno>

namespace vorkadel {

namespace {

// Not yet in mingw-w64's headers.
constexpr DWORD ERROR_DISK_QUOTA_EXCEEDED_CODE = 1295;

struct WindowsErrorEntry {
  DWORD windowsError;
  // Kept positive, as errno itself is; the file calls negate it when they return it.
  int errnoValue;
};

// A file held open by another program without sharing is as busy as a text file being run.
constexpr std::array WINDOWS_ERROR_TABLE{
    WindowsErrorEntry{ERROR_FILE_NOT_FOUND, ENOENT},
    WindowsErrorEntry{ERROR_PATH_NOT_FOUND, ENOENT},
    WindowsErrorEntry{ERROR_INVALID_DRIVE, ENOENT},
    WindowsErrorEntry{ERROR_BAD_NETPATH, ENOENT},
    WindowsErrorEntry{ERROR_DIRECTORY, ENOTDIR},
    WindowsErrorEntry{ERROR_ACCESS_DENIED, EACCES},
    WindowsErrorEntry{ERROR_PRIVILEGE_NOT_HELD, EPERM},
    WindowsErrorEntry{ERROR_WRITE_PROTECT, EROFS},
    WindowsErrorEntry{ERROR_SHARING_VIOLATION, ETXTBSY},
    WindowsErrorEntry{ERROR_LOCK_VIOLATION, EAGAIN},
    WindowsErrorEntry{ERROR_BUSY, EBUSY},
    WindowsErrorEntry{ERROR_FILE_EXISTS, EEXIST},
    WindowsErrorEntry{ERROR_ALREADY_EXISTS, EEXIST},
    WindowsErrorEntry{ERROR_DISK_FULL, ENOSPC},
    WindowsErrorEntry{ERROR_HANDLE_DISK_FULL, ENOSPC},
    WindowsErrorEntry{ERROR_DISK_QUOTA_EXCEEDED_CODE, EDQUOT},
    WindowsErrorEntry{ERROR_FILE_TOO_LARGE, EFBIG},
    WindowsErrorEntry{ERROR_NOT_READY, ENOMEDIUM},
    WindowsErrorEntry{ERROR_DEV_NOT_EXIST, ENODEV},
    WindowsErrorEntry{ERROR_UNRECOGNIZED_MEDIA, EMEDIUMTYPE},
    WindowsErrorEntry{ERROR_WRONG_DISK, EMEDIUMTYPE},
    WindowsErrorEntry{ERROR_CRC, EIO},
    WindowsErrorEntry{ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    WindowsErrorEntry{ERROR_INVALID_NAME, ENOENT},
    WindowsErrorEntry{ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    WindowsErrorEntry{ERROR_OUTOFMEMORY, ENOMEM},
    WindowsErrorEntry{ERROR_BAD_EXE_FORMAT, ENOEXEC},
    WindowsErrorEntry{ERROR_INVALID_HANDLE, EBADF},
};

}  // namespace

// For example, 1295 matches the quota row and gives EDQUOT, which is 200 here.
int errnoForWindowsError(std::uint32_t windowsError) {
  for (const WindowsErrorEntry& entry : WINDOWS_ERROR_TABLE) {
    if (entry.windowsError == windowsError) return entry.errnoValue;
  }
  // Zero, Windows' code for success, is not in the table either and ends up here, so call this
  // only after a failure. ERROR_CRC gives the same value, so a caller cannot tell it from an
  // unlisted code.
  return EIO;
}

}  // namespace vorkadel
