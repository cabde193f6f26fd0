// Arbitrary high-score files through the whole visit: load, ranking, name entry with scripted
// keys, save and the ESC wait. Input: two bytes of total score, one byte with the number of
// name keys, the keys, then the file's bytes.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "game/game_context.h"
#include "platform/headless/virtual_machine.h"
#include "scores/high_score_file.h"
#include "scores/high_score_screen.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t TABLE_BYTES = 114;
constexpr std::size_t MAX_NAME_KEYS = 13;  // with Enter, within the 15 keys the buffer holds
constexpr std::int64_t MS = 1'000'000;
constexpr std::array SPECIAL_SCANS{scan::HOME,   scan::END,    scan::LEFT, scan::RIGHT,
                                   scan::INSERT, scan::DELETE, scan::UP,   scan::F1};

struct FuzzInput {
  std::int16_t totalScore = 0;
  std::vector<PcKey> keys;
  Bytes file;
};

FuzzInput parse(std::span<const std::uint8_t> data) {
  FuzzInput input;
  if (data.size() >= 2) {
    input.totalScore = static_cast<std::int16_t>(data[0] | (data[1] << 8));
    data = data.subspan(2);
  }
  std::size_t keyCount = 0;
  if (!data.empty()) {
    keyCount = std::min<std::size_t>(data[0] % (MAX_NAME_KEYS + 1), data.size() - 1);
    data = data.subspan(1);
  }
  // Small codes stand for the editing keys, so that they come up often.
  for (std::uint8_t code : data.first(keyCount)) {
    input.keys.push_back(code < SPECIAL_SCANS.size() ? PcKey::special(SPECIAL_SCANS[code])
                                                     : PcKey::plain(code));
  }
  data = data.subspan(keyCount);
  input.file.assign(data.begin(), data.end());
  return input;
}

Bytes readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void check(bool holds) {
  if (!holds) std::abort();
}

void runVisit(const FuzzInput& input) {
  {
    std::ofstream out("VORKADEL.HS", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.file.data()),
              static_cast<std::streamsize>(input.file.size()));
  }
  VirtualMachine vm;
  Pc pc(vm);
  GameVariables vars;
  pc.screen.setScreenMode(2);
  pc.screen.setWorldWindow(-500, -500, 500, 500);
  vars.round.totalScore = input.totalScore;
  for (PcKey key : input.keys) vm.scheduleKey(0, key);
  vm.scheduleKey(0, PcKey::plain(13));
  // The keys typed at once end the name entry within a few virtual milliseconds; the ESC after
  // them ends the final wait, and a screen still waiting at the deadline is a fault.
  vm.scheduleKey(50 * MS, PcKey::plain(27));
  vm.setDeadline(10'000 * MS);
  showHighScoreScreen(pc, vars.round, vars.highScores);

  const Bytes after = readFile("VORKADEL.HS");
  // Bytes beyond the table are never changed, whatever happened.
  check(after.size() >= input.file.size());
  const auto tail = [](const Bytes& bytes) {
    return std::span(bytes).subspan(std::min(bytes.size(), TABLE_BYTES));
  };
  check(std::ranges::equal(tail(input.file), tail(after).first(tail(input.file).size())));
  if (vars.highScores.reportedDiskError != 0) return;
  check(after.size() == std::max(TABLE_BYTES, input.file.size()));
  for (std::size_t i = 0; i < vars.highScores.highScoreTable.size(); ++i) {
    const HighScoreEntry stored = decodeHighScoreRecord(
        std::span(after).subspan(i * HIGH_SCORE_RECORD_LENGTH, HIGH_SCORE_RECORD_LENGTH));
    check(stored.name == vars.highScores.highScoreTable[i].name);
    check(stored.score == vars.highScores.highScoreTable[i].score);
  }
}

}  // namespace
}  // namespace vorkadel

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Each run works in a directory of its own, removed when the fuzzer ends; in memory when the
  // system offers it, as every save syncs the file to the disk.
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
  static std::string directory = (base / "vorkadel-fuzz-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) std::abort();
  std::filesystem::current_path(directory);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vorkadel::runVisit(vorkadel::parse(std::span(data, size)));
  return 0;
}
