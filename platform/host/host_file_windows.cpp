// Reading a file on Windows, which has no FIFOs in the file system: only what the file system
// calls a regular file is opened, by its UTF-8 path.

#include "platform/host/host_file.h"

#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace vorkadel {

HostFileText readHostFile(const std::string& path, std::size_t mostBytes, HostFileLength longer) {
  HostFileText file;
  std::filesystem::path name;
  // A name that is no UTF-8 names no file of a wide name.
  try {
    name = std::filesystem::path(std::u8string(path.begin(), path.end()));
  } catch (const std::exception&) {
    file.error = EINVAL;
    return file;
  }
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
  const bool refuseLonger = longer == HostFileLength::Refuse;
  if (refuseLonger && std::filesystem::file_size(name, failure) > mostBytes && !failure) {
    file.tooLong = true;
    return file;
  }
  std::ifstream stream(name, std::ios::binary);
  if (!stream) {
    file.error = errno != 0 ? errno : EACCES;
    return file;
  }
  // One byte more tells a file that has grown since it was looked at.
  file.text.resize(refuseLonger ? mostBytes + 1 : mostBytes);
  stream.read(file.text.data(), static_cast<std::streamsize>(file.text.size()));
  if (stream.bad()) {
    file.error = EIO;
    file.text.clear();
    return file;
  }
  const auto length = static_cast<std::size_t>(stream.gcount());
  file.tooLong = refuseLonger && length > mostBytes;
  file.text.resize(file.tooLong ? 0 : length);
  return file;
}

}  // namespace vorkadel
