#pragma once
// What the high-score tests share: file bytes in and out, and the high-score screen on the
// virtual machine.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game_context.h"
#include "platform/files/system_calls.h"
#include "platform/headless/virtual_machine.h"
#include "tests/support/game_rig.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/virtual_time.h"

namespace vorkadel::test {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text);
void writeBytes(const std::filesystem::path& path, const Bytes& bytes);
// Nothing when the file cannot be read.
std::optional<Bytes> readBytes(const std::filesystem::path& path);

// One record of the file: the name filled up with spaces to 15 bytes, the score little-endian.
Bytes recordBytes(std::string_view name, std::int32_t score);
Bytes concat(std::initializer_list<Bytes> parts);
// The records of the entries, one after another.
Bytes tableBytes(const std::vector<std::pair<const char*, std::int32_t>>& entries);

// The game after the start-up in the CGA mode (or the Hercules mode, its driver resident),
// with the file services' system calls given.
struct ScoreRig : GameRig {
  explicit ScoreRig(SystemCalls& systemCalls = hostSystemCalls(), Display display = Display::Cga)
      : GameRig(display, systemCalls) {}

  std::vector<std::string> rows();  // rows 1 to 25 at index 0 to 24, CP437 bytes
  std::string row(int row) { return rows().at(static_cast<std::size_t>(row - 1)); }
  // Characters of a row from a column on (1-based), as many as asked.
  std::string cells(int row, int column, std::size_t count) {
    return this->row(row).substr(static_cast<std::size_t>(column - 1), count);
  }
  // Types the keys one after another, a quarter of a second apart, from the moment on; returns
  // the moment after the last one.
  std::int64_t typeKeys(std::int64_t from_ns, const std::vector<PcKey>& keys);
  // Runs the screen with ESC pressed well after everything else; returns the rows as they stood
  // just before that ESC.
  std::vector<std::string> runScreen(std::int64_t escape_ns);
};

// Row 14 of the disk error box, as the player must see it.
inline const std::string BOX_NOT_FOUND = "\xBA   Bestand niet gevonden   \xBA";
inline const std::string BOX_WRITE_PROTECTED = "\xBA   Disk schrijfbeveiligd   \xBA";
inline const std::string BOX_DISK_ERROR = "\xBA         Disk fout         \xBA";

}  // namespace vorkadel::test
