// Reading a file on Windows, which has no FIFOs in the file system: only what the file system
// calls a regular file is opened, by its UTF-8 path.

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/sdl/settings_file.h"

namespace vorkadel {

HostFileText readHostFile(const std::string& path, std::size_t mostBytes) {
  HostFileText file;
  const std::filesystem::path name(std::u8string(path.begin(), path.end()));
  std::error_code failure;
  const std::filesystem::file_status status = std::filesystem::status(name, failure);
  if (status.type() == std::filesystem::file_type::not_found) {
    file.error = ENOENT;
    return file;
  }
  if (failure) {
    file.error = failure == std::errc::permission_denied ? EACCES : EIO;
    return file;
  }
  file.regular = std::filesystem::is_regular_file(status);
  if (!file.regular) return file;
  std::ifstream stream(name, std::ios::binary);
  if (!stream) {
    file.error = errno != 0 ? errno : EACCES;
    return file;
  }
  file.text.resize(mostBytes);
  stream.read(file.text.data(), static_cast<std::streamsize>(file.text.size()));
  if (stream.bad()) {
    file.error = EIO;
    file.text.clear();
    return file;
  }
  file.text.resize(static_cast<std::size_t>(stream.gcount()));
  return file;
}

}  // namespace vorkadel
