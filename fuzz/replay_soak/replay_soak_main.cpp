// The replay soak: random whole runs on the virtual machine (the soak's player and high-score
// files), each recorded through the recording machine and system calls and then replayed on a
// fresh virtual machine from the recording alone. The replay must show the same pictures (at
// every half second of virtual time), lay out the same tones, prove every shot and total, and
// its writes must leave the high-score file as the recorded run left it.
// Usage: replay_soak RUNS SEED; fuzz/replay_soak/run runs it.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/main_loop.h"
#include "app/shot_outcome.h"
#include "app/shot_watch.h"
#include "fuzz/soak/fixture_files.h"
#include "fuzz/soak/random_player.h"
#include "platform/replay/recorded_start.h"
#include "platform/replay/replay_run.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The share of virtual time that each game adds to the deadline in runOnce, which puts 60 seconds
// on top: one game may take 460 seconds, three 1260.
constexpr std::int64_t VIRTUAL_SECONDS_PER_GAME = 400;
constexpr std::int64_t LOOK_EVERY_NS = NS_PER_SECOND / 2;

// Folds in the pixels first, then the characters of the text cells, each by xor and multiply, so
// that the order of the values counts too. The hashes are compared only within one process, so
// they need only agree with each other.
std::uint64_t pictureHash(const ScreenImage& image) {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::uint8_t pixel : image.pixels) hash = (hash ^ pixel) * 1099511628211ull;
  for (const TextCell& cell : image.text) hash = (hash ^ cell.character) * 1099511628211ull;
  return hash;
}

// The picture at every half second of the machine's clock, up to the deadline.
void lookEveryHalfSecond(VirtualMachine& machine, std::int64_t until_ns,
                         std::vector<std::uint64_t>& pictures) {
  // The deadline itself gets no look: up to 2 seconds, the looks come at 0.5, 1.0 and 1.5.
  for (std::int64_t at = LOOK_EVERY_NS; at < until_ns; at += LOOK_EVERY_NS) {
    // The action holds references, so the machine and the list must both live until the run is
    // over.
    machine.scheduleAction(
        at, [&machine, &pictures] { pictures.push_back(pictureHash(machine.video().snapshot())); });
  }
}

// No value means that there is no regular file; an empty file gives an empty list instead.
std::optional<Bytes> fileBytes(const fs::path& path) {
  std::error_code failure;
  if (!fs::is_regular_file(path, failure)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(file)), {});
}

// The file as the writes leave it, from the bytes it held.
Bytes afterWrites(Bytes bytes, const std::vector<WrittenFile>& writes) {
  // The writes go in their recorded order, so that a later one wins where two overlap.
  for (const WrittenFile& write : writes) {
    const auto end = static_cast<std::size_t>(write.offset) + write.bytes.size();
    // A write past the end fills the gap with zeros: 4 bytes at offset 12 of a 10-byte file make
    // it 16 long, with zeros at 10 and 11. A write never shortens the file.
    if (bytes.size() < end) bytes.resize(end, 0);
    std::copy(write.bytes.begin(), write.bytes.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(write.offset));
  }
  return bytes;
}

// The counts grow only when a run has passed every check; the two times are added as soon as their
// half of the run returns.
struct Tally {
  int runs = 0;
  int games = 0;
  int shots = 0;
  std::size_t replayBytes = 0;
  std::size_t pictures = 0;
  std::size_t tones = 0;
  double recordSeconds = 0;
  double replaySeconds = 0;
};

// Real time on the host, unlike the virtual clock that the deadlines and looks go by.
double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Returns an empty string when the run and its replay agree, otherwise the first problem found.
std::string runOnce(const fs::path& folder, std::mt19937_64& random, Tally& tally) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directory(folder);
  const Fixture fixture = makeFixture(folder, random);
  // Read before the program starts, as the run may rewrite the file; the replay's writes are later
  // applied to these bytes.
  const std::optional<Bytes> before = fileBytes(fixture.tableFile);
  const int games = std::uniform_int_distribution<int>(1, 3)(random);
  const std::int64_t deadline_ns = (games * VIRTUAL_SECONDS_PER_GAME + 60) * NS_PER_SECOND;
  const auto program = [](Pc& pc) { runVorkadel(pc); };

  VirtualMachine played;
  SoakTally soak;
  playRandomly(played, random, games, soak);
  played.setDeadline(deadline_ns);
  std::vector<std::uint64_t> playedPictures;
  lookEveryHalfSecond(played, deadline_ns, playedPictures);
  MemoryReplaySink sink;
  sink.write(replayHeader("soak", 0));
  ReplayRecorder recorder(sink);
  ShotWatch playedShots;
  std::ostringstream report;
  fs::current_path(folder);
  auto start = std::chrono::steady_clock::now();
  try {
    runRecordedStart(played, hostSystemCalls(), &recorder, &playedShots, program, report);
  } catch (const VirtualTimeUp&) {
    return "the recorded run did not end in time";
  }
  tally.recordSeconds += secondsSince(start);
  // Leaving the folder keeps the replay away from the recorded run's files, and lets the next run
  // delete the folder.
  fs::current_path(folder.parent_path());
  const std::optional<Bytes> after = fileBytes(fixture.tableFile);

  auto read = readReplay(sink.bytes());
  if (const auto* failure = std::get_if<ReplayFileError>(&read)) return failure->message;
  const Replay& replay = std::get<Replay>(read);
  VirtualMachine replayed;
  // One second of slack past the recorded end: a replay that waits for more than was recorded is
  // stopped here instead of running on.
  replayed.setDeadline(played.monotonicNs() + NS_PER_SECOND);
  std::vector<std::uint64_t> replayedPictures;
  lookEveryHalfSecond(replayed, played.monotonicNs(), replayedPictures);
  ShotWatch replayedShots;
  start = std::chrono::steady_clock::now();
  ReplayOutcome outcome;
  try {
    outcome = runReplay(replay, replayed, &replayedShots, ReplayMode::Prove, program, report);
  } catch (const VirtualTimeUp&) {
    return "the replay did not end with the run";
  }
  tally.replaySeconds += secondsSince(start);

  if (auto difference = firstDifference(replay, outcome, firstShotDifference)) return *difference;
  if (outcome.stopped) return "the replay stopped: " + outcome.stopped->what;
  if (replayed.toneLog() != played.toneLog()) return "other tones";
  // The replay has no look at the very instant the recorded run ended, so the recorded list may be
  // one longer and is cut to match. Surplus pictures in the replay still count as a difference,
  // and a replay that ends early is left to the clock check below.
  playedPictures.resize(std::min(playedPictures.size(), replayedPictures.size()));
  if (replayedPictures != playedPictures) return "other pictures";
  if (replayed.monotonicNs() != played.monotonicNs()) return "another clock at the end";
  // Compared only when the file existed both before and after the recorded run.
  if (before && after && afterWrites(*before, outcome.written) != *after) {
    return "the replay's writes do not leave the file as the run did";
  }
  ++tally.runs;
  tally.games += soak.gamesStarted;
  tally.shots += static_cast<int>(outcome.shown.size());
  tally.replayBytes += sink.bytes().size();
  tally.pictures += replayedPictures.size();
  tally.tones += replayed.toneLog().size();
  return {};
}

// One generator serves all runs, so a failure in run 7 comes back only with the same seed and at
// least 7 runs. Stops at the first problem and returns 1, also when the scratch folder cannot be
// made.
int soak(int runs, std::uint64_t seed) {
  std::string pattern = (fs::temp_directory_path() / "vorkadel-replay-soak-XXXXXX").string();
  // mkdtemp puts the real name into the pattern itself, so the path is taken from it only
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path base = pattern;
  std::mt19937_64 random(seed);
  Tally tally;
  int status = 0;
  for (int run = 1; run <= runs; ++run) {
    const std::string problem = runOnce(base / "game", random, tally);
    if (!problem.empty()) {
      std::cerr << "replay_soak: seed " << seed << ", run " << run << ": " << problem << '\n';
      status = 1;
      break;
    }
  }
  // Printed after a failure too, with the totals up to that point.
  std::cout << "runs " << tally.runs << " games " << tally.games << " shots " << tally.shots
            << " pictures " << tally.pictures << " tones " << tally.tones << " replay_bytes "
            << tally.replayBytes << " record_ms " << static_cast<long>(tally.recordSeconds * 1000)
            << " replay_ms " << static_cast<long>(tally.replaySeconds * 1000) << '\n';
  std::error_code ignored;
  fs::remove_all(base, ignored);
  return status;
}

}  // namespace
}  // namespace vorkadel

int main(int argc, char** argv) {
  // Wrong usage returns 2, apart from the 1 of a failed soak.
  if (argc != 3) {
    std::cerr << "usage: replay_soak RUNS SEED\n";
    return 2;
  }
  return vorkadel::soak(std::atoi(argv[1]), std::strtoull(argv[2], nullptr, 10));
}
