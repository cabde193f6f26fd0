// Replays: the size of a one-game run's replay, what recording costs the game thread at the aim
// loop's service call (the dot has moved since the last one, so the screen is read for the
// shot's outcome; every 64th call hands a batch to the file's writer thread), and the time to
// prove a one-game replay on the virtual machine.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/main_loop.h"
#include "app/shot_watch.h"
#include "bench/real_time_machine.h"
#include "platform/headless/virtual_machine.h"
#include "platform/replay/recorded_start.h"
#include "platform/replay/recording_machine.h"
#include "platform/replay/replay_file_writer.h"
#include "program_version.h"
#include "tests/support/forged_replays.h"
#include "tools/vorkadel-script/replay_proof.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;

// A fresh folder as the current directory, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "vorkadel-replay-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    fs::current_path(path_);
  }
  ~ScratchFolder() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  fs::path previous_;
  fs::path path_;
};

// One game: 1 in the menu, 25 shots 1.2 s apart, the name A, ESC, 9.
std::vector<std::uint8_t> oneGameReplay() {
  const ScratchFolder folder;
  std::ofstream("VORKADEL.HS").close();
  VirtualMachine machine;
  const auto key = [&machine](double at_s, PcKey pcKey) {
    machine.scheduleKey(static_cast<std::int64_t>(at_s * 1e9), pcKey);
  };
  key(3, PcKey::plain('1'));
  for (int shot = 0; shot < SHOTS_PER_GAME; ++shot) key(12 + shot * 1.2, PcKey::plain(' '));
  key(50, PcKey::plain('A'));
  key(50.5, PcKey::plain(13));
  key(52, PcKey::plain(27));
  key(55, PcKey::plain('9'));
  MemoryReplaySink sink;
  sink.write(replayHeader(PROGRAM_VERSION, 0));
  ReplayRecorder recorder(sink);
  ShotWatch shots;
  std::ostringstream report;
  runRecordedStart(
      machine, hostSystemCalls(), &recorder, &shots, [](Pc& pc) { runVorkadel(pc); }, report);
  return std::move(sink.bytes());
}

void BM_ProveOneGameReplay(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = oneGameReplay();
  int status = 0;
  for (auto _ : state) {
    VirtualMachine machine;
    std::ostringstream out;
    status = proveReplayBytes(bytes, "one-game.vkr", machine, out, out);
  }
  if (status != REPLAY_PROVEN_STATUS) state.SkipWithError("the replay does not prove");
  state.counters["replay_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ProveOneGameReplay)->Unit(benchmark::kMillisecond);

// The one-game replay made hostile: cut at its first shot and followed by as long an idle at
// the aim as a replay may hold, with its own calibration or one that makes every step of the
// dot wait 2^31 passes; and twice the idle's marks after the cut, which the reader refuses.
enum class Hostile { AimIdle, TinyCalibrationAimIdle, IdleBeyondTheBound };

void BM_ProveHostileReplay(benchmark::State& state) {
  const std::vector<std::uint8_t> game = oneGameReplay();
  const auto hostile = static_cast<Hostile>(state.range(0));
  const std::vector<std::uint8_t> made = hostile == Hostile::TinyCalibrationAimIdle
                                             ? test::withTinyCalibration(game, 1 + 17 + 4)
                                             : game;
  const std::size_t cut = test::firstShotAt(made);
  const std::vector<std::uint8_t> prefix(made.begin(),
                                         made.begin() + static_cast<std::ptrdiff_t>(cut));
  const std::size_t marks =
      test::marksLeft(prefix) * (hostile == Hostile::IdleBeyondTheBound ? 2 : 1);
  const std::vector<std::uint8_t> bytes = test::cutWithIdle(made, cut, marks);
  int status = 0;
  for (auto _ : state) {
    VirtualMachine machine;
    std::ostringstream out;
    status = proveReplayBytes(bytes, "hostile.vkr", machine, out, out);
  }
  state.counters["replay_bytes"] = static_cast<double>(bytes.size());
  state.counters["status"] = status;
}
BENCHMARK(BM_ProveHostileReplay)
    ->ArgName("hostile")
    ->Arg(static_cast<int>(Hostile::AimIdle))
    ->Arg(static_cast<int>(Hostile::TinyCalibrationAimIdle))
    ->Arg(static_cast<int>(Hostile::IdleBeyondTheBound))
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The aim loop's poll: the dot was redrawn since the last one.
template <bool RECORDED>
void BM_AimLoopPoll(benchmark::State& state) {
  const ScratchFolder folder;
  RealTimeMachine machine;
  std::string error;
  const std::unique_ptr<ReplayFileWriter> writer =
      ReplayFileWriter::create(REPLAY_FOLDER, PROGRAM_VERSION, 0, std::cerr, error);
  ReplayRecorder recorder(*writer);
  ShotWatch shots;
  RecordingMachine recording(machine, recorder, &shots);
  Machine& polled = RECORDED ? static_cast<Machine&>(recording) : machine;
  for (auto _ : state) {
    polled.video().access()->changeCount += 1;
    polled.charge(ServiceCall::NoKey);
  }
}
BENCHMARK(BM_AimLoopPoll<false>)->Name("BM_AimLoopPoll/plain");
BENCHMARK(BM_AimLoopPoll<true>)->Name("BM_AimLoopPoll/recorded");

}  // namespace
}  // namespace vorkadel

BENCHMARK_MAIN();
