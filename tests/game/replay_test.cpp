#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

#include "app/main_loop.h"
#include "app/shot_watch.h"
#include "platform/core/program_runner.h"
#include "platform/replay/recording_machine.h"
#include "platform/replay/recording_system_calls.h"
#include "platform/replay/replay_run.h"
#include "tests/game/game_harness.h"

namespace vorkadel {
namespace {

constexpr std::size_t RECORD_BYTES = 19;

// A whole game played on the virtual machine through the recording wrappers.
struct RecordedGame {
  explicit RecordedGame(const PlayerPlan& plan = {}) {
    folder.writeFile("VORKADEL.HS", std::string(6 * RECORD_BYTES, '\0'));
    sink.write(replayHeader("test", 0));
    playAlong(vm, plan, log);
    vm.setDeadline(secondsNs(600));
    ReplayRecorder recorder(sink);
    ShotWatch watch;
    RecordingMachine machine(vm, recorder, &watch);
    RecordingSystemCalls calls(posixSystemCalls(), recorder);
    Pc pc(machine, calls);
    outcome = runProgramStart([&pc] { runVorkadel(pc); }, report);
    machine.stop(outcome.restart, outcome.status);
  }

  TemporaryFolder folder;
  VirtualMachine vm;
  PlayerLog log;
  MemoryReplaySink sink;
  ProgramOutcome outcome;
  std::ostringstream report;
};

Replay readWhole(std::span<const std::uint8_t> bytes) {
  auto read = readReplay(bytes);
  if (const auto* failure = std::get_if<ReplayFileError>(&read)) {
    ADD_FAILURE() << failure->message;
    return {};
  }
  return std::get<Replay>(std::move(read));
}

struct Replayed {
  explicit Replayed(const Replay& replay) {
    ShotWatch watch;
    outcome = runReplay(
        replay, vm, &watch, [](Pc& pc) { runVorkadel(pc); }, report);
  }
  VirtualMachine vm;
  ReplayOutcome outcome;
  std::ostringstream report;
};

TEST(Replay, AWholeGameRecordedOnTheVirtualMachineReplaysBitForBit) {
  RecordedGame game;
  ASSERT_EQ(game.outcome.status, 0) << game.report.str();
  const Replay replay = readWhole(game.sink.bytes());
  ASSERT_FALSE(replay.cut);

  const std::vector<ShotOutcome> shots = recordedShots(replay);
  ASSERT_EQ(shots.size(), 25u);
  std::vector<int> points;
  for (const ShotOutcome& shot : shots) points.push_back(shot.points);
  EXPECT_EQ(points, game.log.pointsShown);
  EXPECT_EQ(shots.back().total, std::accumulate(points.begin(), points.end(), 0));
  EXPECT_EQ(shots.back().shot, 25);
  ASSERT_EQ(recordedWrites(replay).size(), 1u);
  EXPECT_EQ(recordedWrites(replay)[0].name, "VORKADEL.HS");

  Replayed again(replay);
  EXPECT_EQ(firstDifference(replay, again.outcome), std::nullopt);
  EXPECT_FALSE(again.outcome.stopped) << again.outcome.stopped->what;
  EXPECT_EQ(again.outcome.shots, shots);
  EXPECT_EQ(again.vm.toneLog(), game.vm.toneLog());
  EXPECT_EQ(again.vm.video().snapshot().pixels, game.vm.video().snapshot().pixels);
}

TEST(Replay, AChangedOutcomeIsTheFirstDifferenceNamingTheGameAndShot) {
  RecordedGame game;
  Replay replay = readWhole(game.sink.bytes());
  ASSERT_EQ(replay.starts.size(), 1u);
  ASSERT_GE(replay.starts[0].shots.size(), 7u);
  replay.starts[0].shots[6].points += 1;
  Replayed again(replay);
  const std::optional<std::string> difference = firstDifference(replay, again.outcome);
  ASSERT_TRUE(difference);
  EXPECT_EQ(difference->rfind("game 1, shot 7: ", 0), 0u) << *difference;
}

}  // namespace
}  // namespace vorkadel
