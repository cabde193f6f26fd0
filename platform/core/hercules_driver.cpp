/*
 * Represents residency by a regular file: installing writes the marker and the residency test
 * looks for it, so both must take the path from herculesDriverMarkerPath().
 */
#include "platform/core/hercules_driver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace vorkadel {

namespace {

std::string privateTmpFolder() {
  return "/tmp/vorkadel-" + std::to_string(getuid());
}

}  // namespace

std::string herculesDriverMarkerPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An empty variable counts as unset; otherwise the marker would land in the root folder.
  if (runtime != nullptr && runtime[0] != '\0') {
    return std::string(runtime) + "/vorkadel-hercules-driver";
  }
  return privateTmpFolder() + "/hercules-driver";
}

bool herculesDriverResident() {
  struct stat info {};
  // A folder of that name does not count, and a failed stat reads as not resident.
  return stat(herculesDriverMarkerPath().c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool installHerculesDriver(std::string* error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] == '\0') {
    // A folder of our own, so that no other user can plant or remove the marker.
    if (mkdir(privateTmpFolder().c_str(), 0700) != 0 && errno != EEXIST) {
      if (error != nullptr) *error = std::strerror(errno);
      return false;
    }
  }
  // Truncating makes a repeated install harmless: the marker is simply rewritten.
  std::ofstream marker(herculesDriverMarkerPath(), std::ios::trunc);
  marker << "resident\n";
  // A failed open leaves the stream in a failed state, so this test covers it too.
  if (!marker) {
    if (error != nullptr) *error = "cannot write " + herculesDriverMarkerPath();
    return false;
  }
  return true;
}

}  // namespace vorkadel
