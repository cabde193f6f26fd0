/*
 * Builds the bytes of a score file from names and scores, and runs the high-score screen against a
 * script of keys on virtual time. Everything the player does is scheduled before the screen
 * starts: typeKeys queues the name and returns a moment from which a test picks that of ESC, and
 * runScreen then shows the screen.
 */
#include "tests/scores/score_test_rig.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/video/screen_picture.h"
#include "scores/high_score_screen.h"

namespace vorkadel::test {

namespace {
constexpr std::int64_t KEY_SPACING_NS = 250 * MS;

}  // namespace

Bytes bytesOf(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::optional<Bytes> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file gives an empty vector, not nullopt.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A longer name is cut at NAME_LENGTH. A score of 300 is stored as 2C 01 00 00.
Bytes recordBytes(std::string_view name, std::int32_t score) {
  Bytes record(NAME_LENGTH, ' ');
  std::copy_n(name.begin(), std::min(name.size(), NAME_LENGTH), record.begin());
  const auto bits = static_cast<std::uint32_t>(score);
  for (int i = 0; i < 4; ++i) record.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return record;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes tableBytes(const std::vector<std::pair<const char*, std::int32_t>>& entries) {
  Bytes all;
  for (const auto& [name, score] : entries) all = concat({all, recordBytes(name, score)});
  return all;
}

std::vector<std::string> ScoreRig::rows() {
  const auto text = textRows(vm.video().snapshot());
  return std::vector<std::string>(text.begin(), text.end());
}

// Four keys from 1000 ms come at 1000, 1250, 1500 and 1750 ms, and 2000 ms is returned.
std::int64_t ScoreRig::typeKeys(std::int64_t from_ns, const std::vector<PcKey>& keys) {
  std::int64_t at_ns = from_ns;
  for (PcKey key : keys) {
    vm.scheduleKey(at_ns, key);
    at_ns += KEY_SPACING_NS;
  }
  return at_ns;
}

std::vector<std::string> ScoreRig::runScreen(std::int64_t escape_ns) {
  std::vector<std::string> beforeEscape;
  // One nanosecond ahead of ESC, while the screen still stands; if it ended sooner, the rows would
  // stay empty.
  vm.scheduleAction(escape_ns - 1, [&] { beforeEscape = rows(); });
  vm.scheduleKey(escape_ns, PcKey::plain(27));
  showHighScoreScreen(pc, vars.round, vars.highScores);
  return beforeEscape;
}

}  // namespace vorkadel::test
