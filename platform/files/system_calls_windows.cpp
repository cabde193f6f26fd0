// The file services' calls on Windows: wide paths, binary mode, reads and writes at an offset,
// and Windows' own errors mapped to the errno values the file services know.

#include "platform/files/system_calls.h"

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <chrono>
#include <string_view>

#include "platform/windows/utf16.h"
#include "platform/windows/windows_errors.h"

namespace vorkadel {

namespace {

int lastError() {
  return -errnoForWindowsError(::GetLastError());
}

HANDLE handleOf(int fd) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

DWORD accessOf(int flags) {
  switch (flags & (O_RDONLY | O_WRONLY | O_RDWR)) {
    case O_WRONLY:
      return GENERIC_WRITE;
    case O_RDWR:
      return GENERIC_READ | GENERIC_WRITE;
    default:
      return GENERIC_READ;
  }
}

DWORD dispositionOf(int flags) {
  if ((flags & O_CREAT) != 0) {
    if ((flags & O_EXCL) != 0) return CREATE_NEW;
    return (flags & O_TRUNC) != 0 ? CREATE_ALWAYS : OPEN_ALWAYS;
  }
  return (flags & O_TRUNC) != 0 ? TRUNCATE_EXISTING : OPEN_EXISTING;
}

OVERLAPPED at(std::int64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFF'FFFFu);
  position.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return position;
}

// No file system of Windows takes a name of more than 255 characters (UTF-8 continuation
// bytes do not count); some report a longer one as a missing path.
bool hasTooLongName(std::string_view path) {
  constexpr std::size_t LONGEST_NAME = 255;
  std::size_t length = 0;
  for (const char c : path) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
    length = (c == '\\' || c == '/') ? 0 : length + 1;
    if (length > LONGEST_NAME) return true;
  }
  return false;
}

std::int64_t hostNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One call moves at most this much; the callers loop over short transfers.
constexpr std::size_t MAX_TRANSFER = 1u << 30;

class WindowsSystemCalls final : public SystemCalls {
 public:
  // Others may read, write and rename the file while it is open, as on POSIX; a new file
  // without any write permission is made read-only.
  int open(const char* path, int flags, mode_t mode) override {
    if (hasTooLongName(path)) return -ENAMETOOLONG;
    const DWORD attributes = (flags & O_CREAT) != 0 && (mode & 0222) == 0 ? FILE_ATTRIBUTE_READONLY
                                                                          : FILE_ATTRIBUTE_NORMAL;
    const HANDLE handle = ::CreateFileW(widened(path).c_str(), accessOf(flags),
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, dispositionOf(flags), attributes, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return lastError();
    // Binary mode: the C runtime never translates line ends in the file's bytes.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                     (flags & (O_RDONLY | O_WRONLY | O_RDWR)) | O_BINARY);
    if (fd < 0) {
      ::CloseHandle(handle);
      return -EMFILE;
    }
    return fd;
  }
  int close(int fd) override { return ::_close(fd) == 0 ? 0 : -errno; }
  int fstat(int fd, struct stat& status) override { return ::fstat(fd, &status) == 0 ? 0 : -errno; }
  std::int64_t pread(int fd, std::span<std::uint8_t> buffer, std::int64_t offset) override {
    OVERLAPPED position = at(offset);
    DWORD done = 0;
    const auto wanted = static_cast<DWORD>(std::min(buffer.size(), MAX_TRANSFER));
    if (::ReadFile(handleOf(fd), buffer.data(), wanted, &done, &position)) return done;
    return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : lastError();
  }
  std::int64_t pwrite(int fd, std::span<const std::uint8_t> data, std::int64_t offset) override {
    OVERLAPPED position = at(offset);
    DWORD done = 0;
    const auto wanted = static_cast<DWORD>(std::min(data.size(), MAX_TRANSFER));
    if (::WriteFile(handleOf(fd), data.data(), wanted, &done, &position)) return done;
    return lastError();
  }
  // A file that grows is filled with zero bytes, and its new end takes its disk space at once:
  // a full disk is found here and not at the write.
  int allocate(int fd, std::int64_t offset, std::int64_t length) override {
    const HANDLE handle = handleOf(fd);
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle, &size)) return lastError();
    const std::int64_t end = offset + length;
    if (size.QuadPart >= end) return 0;
    FILE_END_OF_FILE_INFO endOfFile{};
    endOfFile.EndOfFile.QuadPart = end;
    if (!::SetFileInformationByHandle(handle, FileEndOfFileInfo, &endOfFile, sizeof endOfFile)) {
      return lastError();
    }
    return 0;
  }
  int fdatasync(int fd) override { return ::FlushFileBuffers(handleOf(fd)) ? 0 : lastError(); }
  // LockFileEx locks belong to the handle, as the table lock must. A wait cannot be bounded
  // without overlapped handles, so the lock is tried again every millisecond until it runs out.
  int lockTable(int fd, bool exclusive, int wait_ms) override {
    const DWORD mode = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    const std::int64_t deadline_ns = hostNowNs() + std::int64_t{wait_ms} * 1'000'000;
    while (true) {
      OVERLAPPED range = at(TABLE_LOCK_OFFSET);
      if (::LockFileEx(handleOf(fd), mode, 0, TABLE_LOCK_LENGTH, 0, &range)) return 0;
      const DWORD failure = ::GetLastError();
      if (failure != ERROR_LOCK_VIOLATION && failure != ERROR_IO_PENDING) {
        return -errnoForWindowsError(failure);
      }
      if (hostNowNs() >= deadline_ns) return -ETIMEDOUT;
      ::Sleep(1);
    }
  }
  int unlockTable(int fd) override {
    OVERLAPPED range = at(TABLE_LOCK_OFFSET);
    return ::UnlockFileEx(handleOf(fd), 0, TABLE_LOCK_LENGTH, 0, &range) ? 0 : lastError();
  }
};

}  // namespace

SystemCalls& hostSystemCalls() {
  static WindowsSystemCalls calls;
  return calls;
}

}  // namespace vorkadel
