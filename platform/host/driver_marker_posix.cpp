#include "platform/host/driver_marker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace vorkadel {

namespace {

constexpr const char* MARKER_NAME = "hercules-driver";
constexpr std::string_view MARKER_TEXT = "resident\n";
constexpr mode_t OPEN_TO_OTHERS = 0077;

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// Where the folders of this user go: the session's runtime folder, else /tmp.
std::string folderBase() {
  const std::string runtime = environmentValue("XDG_RUNTIME_DIR");
  return runtime.empty() ? "/tmp" : runtime;
}

std::string markerFolder() {
  const std::string named = environmentValue(DRIVER_FOLDER_VARIABLE);
  if (!named.empty()) return named;
  const std::string runtime = environmentValue("XDG_RUNTIME_DIR");
  if (!runtime.empty()) return runtime + "/vorkadel";
  return "/tmp/vorkadel-" + std::to_string(::getuid());
}

// The folder opened when it is a directory itself (not a link to one), this user's, and
// closed to everybody else: the lstat check, made on what was opened so that nothing can be
// swapped in between. -1 otherwise.
int openPrivateFolder(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && status.st_uid == ::getuid() &&
      (status.st_mode & OPEN_TO_OTHERS) == 0) {
    return fd;
  }
  ::close(fd);
  return -1;
}

// A folder in the marker's place that is not ours alone is left alone; a fresh private one
// takes its part for this program and everything it starts.
void settleFreshFolder() {
  std::string pattern = folderBase() + "/vorkadel-" + std::to_string(::getuid()) + "-XXXXXX";
  if (::mkdtemp(pattern.data()) != nullptr) ::setenv(DRIVER_FOLDER_VARIABLE, pattern.c_str(), 1);
}

bool markerIn(int folderFd) {
  struct stat status {};
  return ::fstatat(folderFd, MARKER_NAME, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(status.st_mode) && status.st_uid == ::getuid();
}

bool fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

}  // namespace

bool herculesDriverResident() {
  const std::string folder = markerFolder();
  const int fd = openPrivateFolder(folder);
  if (fd < 0) {
    struct stat status {};
    const bool taken = ::lstat(folder.c_str(), &status) == 0;
    if (taken && environmentValue(DRIVER_FOLDER_VARIABLE).empty()) settleFreshFolder();
    return false;
  }
  const bool resident = markerIn(fd);
  ::close(fd);
  return resident;
}

bool installHerculesDriver(std::string* error) {
  const std::string folder = markerFolder();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return fail(error, folder + ": " + std::strerror(errno));
  }
  const int folderFd = openPrivateFolder(folder);
  if (folderFd < 0) return fail(error, folder + " is not a folder of this user's alone");
  const int fd =
      ::openat(folderFd, MARKER_NAME,
               O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  const int openErrno = errno;
  ::close(folderFd);
  if (fd < 0) return fail(error, folder + "/" + MARKER_NAME + ": " + std::strerror(openErrno));
  const bool written = ::write(fd, MARKER_TEXT.data(), MARKER_TEXT.size()) ==
                       static_cast<ssize_t>(MARKER_TEXT.size());
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) return fail(error, "cannot write " + folder + "/" + MARKER_NAME);
  return true;
}

}  // namespace vorkadel
