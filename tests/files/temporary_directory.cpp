/*
 * Reads, writes and generates whole files as byte vectors and lists folders, so tests can compare
 * exact contents.
 */
#include "tests/files/temporary_directory.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace vorkadel {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
  // A file that can't be opened gives an empty vector, just as an empty file does.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> countingBytes(std::size_t count, std::uint8_t first) {
  std::vector<std::uint8_t> bytes(count);
  // The cast wraps: with first 1, index 255 gives 256, stored as 0.
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
  return bytes;
}

std::vector<std::string> directoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration order is unspecified; sorting puts capitals first, so "VORKADEL.HS"
  // precedes "real".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vorkadel
