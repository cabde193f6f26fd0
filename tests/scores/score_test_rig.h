#pragma once
// What the high-score tests share: a fresh temporary directory as the current one, file bytes
// in and out, and the high-score screen on the virtual machine.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game_context.h"
#include "platform/files/system_calls.h"
#include "platform/headless/virtual_machine.h"

namespace vorkadel::test {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::int64_t MS = 1'000'000;

// Creates a directory of its own, makes it the current one, and undoes both at the end.
class TemporaryDirectory {
 public:
  TemporaryDirectory();
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

Bytes bytesOf(std::string_view text);
void writeBytes(const std::filesystem::path& path, const Bytes& bytes);
// Nothing when the file cannot be read.
std::optional<Bytes> readBytes(const std::filesystem::path& path);

// One record of the file: the name filled up with spaces to 15 bytes, the score little-endian.
Bytes recordBytes(std::string_view name, std::int32_t score);
Bytes concat(std::initializer_list<Bytes> parts);

// The emulated PC in the CGA mode (or the Hercules mode, its driver resident) with the game's
// world window, a game's variables and a deadline that turns a screen that never returns into
// a failed test.
struct ScoreRig {
  explicit ScoreRig(SystemCalls& systemCalls = posixSystemCalls(),
                    VideoAdapter adapter = VideoAdapter::Cga);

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

  VirtualMachine vm;
  Pc pc;
  GameVariables vars;
  Game game{pc, vars};
};

// Row 14 of the disk error box, as the player must see it.
inline const std::string BOX_NOT_FOUND = "\xBA   Bestand niet gevonden   \xBA";
inline const std::string BOX_WRITE_PROTECTED = "\xBA   Disk schrijfbeveiligd   \xBA";
inline const std::string BOX_DISK_ERROR = "\xBA         Disk fout         \xBA";

// Keys for the characters of a text.
std::vector<PcKey> keysFor(std::string_view text);

}  // namespace vorkadel::test
