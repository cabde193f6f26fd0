/*
 * Turns a DOS file name into a host path by walking it part by part, looking each part up in the
 * directory path built so far. Case folding touches ASCII letters only. The name check is
 * separate: findDosName applies it first, while hostPathOf does not, so its other callers must
 * make it themselves.
 */
#include "platform/files/dos_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vorkadel {

namespace {

char foldAsciiCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return foldAsciiCase(x) == foldAsciiCase(y); });
}

// A link counts as an entry even when what it names is missing.
bool entryExists(const std::string& path) {
  std::error_code failure;
  return std::filesystem::exists(std::filesystem::symlink_status(path, failure));
}

std::string joinPath(const std::string& directory, std::string_view part) {
  if (directory.empty()) return std::string(part);
  if (directory.back() == '/') return directory + std::string(part);
  return directory + '/' + std::string(part);
}

// The part as it is spelled in the directory: exactly, else the first case-insensitive match.
std::string spellingInDirectory(const std::string& directory, std::string_view part) {
  if (part == "." || part == ".." || entryExists(joinPath(directory, part))) {
    return std::string(part);
  }
  std::error_code failure;
  std::filesystem::directory_iterator entries(directory.empty() ? "." : directory, failure);
  // Directory order is unspecified, so the smallest match is kept to make the choice repeatable.
  // With Data.dat and data.dat present, DATA.DAT gives Data.dat, as 'D' (0x44) sorts before 'd'
  // (0x64). An unreadable directory leaves the part as written.
  std::optional<std::string> best;
  for (; !failure && entries != std::filesystem::directory_iterator(); entries.increment(failure)) {
    std::string name = entries->path().filename().string();
    if (equalIgnoringAsciiCase(name, part) && (!best || name < *best)) best = std::move(name);
  }
  return best.value_or(std::string(part));
}

}  // namespace

std::string hostPathOf(std::string_view dosName) {
  std::string slashed(dosName);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::string path = slashed.starts_with('/') ? "/" : "";
  std::string_view rest(slashed);
  while (!rest.empty()) {
    // The last part has no separator, so find gives npos and min turns it into the length. For A\B
    // the parts are A (slash at 1), then B (slash = size = 1).
    const std::size_t slash = std::min(rest.find('/'), rest.size());
    const std::string_view part = rest.substr(0, slash);
    // Doubled separators give empty parts, which are skipped.
    if (!part.empty()) path = joinPath(path, spellingInDirectory(path, part));
    rest.remove_prefix(std::min(slash + 1, rest.size()));
  }
  // A trailing separator names a directory; keep it so that opening it fails as such.
  if (slashed.size() > 1 && slashed.ends_with('/')) path += '/';
  return path;
}

std::optional<std::string> findDosName(std::string_view dosName) {
  if (!isAcceptableFileName(dosName)) return std::nullopt;
  std::string path = hostPathOf(dosName);
  if (!entryExists(path)) return std::nullopt;
  return path;
}

bool isAcceptableFileName(std::string_view dosName) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused as
  // control characters.
  return !dosName.empty() && std::none_of(dosName.begin(), dosName.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20;
  });
}

}  // namespace vorkadel
