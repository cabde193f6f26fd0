/*
 * Records runs of the game on a virtual machine, reads the recorded bytes back and plays them
 * again to see whether the second run matches the first. Replayed does this in memory and keeps
 * the machine for comparison, while Proof takes raw bytes and yields an exit status with output
 * and error text. The tests tell four results apart: 0 for a run that proves, 1 for one that
 * differs, 2 for bytes that can't be used, and REPLAY_CUT_STATUS for a replay that ends early.
 * Most of them damage or shorten a good recording and check which result comes out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <sstream>

#include "app/main_loop.h"
#include "app/shot_outcome.h"
#include "app/shot_watch.h"
#include "platform/core/program_runner.h"
#include "platform/host/driver_marker.h"
#include "platform/replay/recorded_start.h"
#include "platform/replay/recording_machine.h"
#include "platform/replay/recording_system_calls.h"
#include "platform/replay/replay_run.h"
#include "tests/game/game_harness.h"
#include "tests/game/recorded_replays.h"
#include "tools/vorkadel-script/headless_game.h"
#include "tools/vorkadel-script/replay_proof.h"

namespace vorkadel {
namespace {

// The whole replay runs in the constructor, so outcome, report and the machine's final state can
// be read as soon as the object exists. The watch is needed just for the run and ends with it.
struct Replayed {
  explicit Replayed(const Replay& replay) {
    ShotWatch watch;
    outcome = runReplay(
        replay, vm, &watch, ReplayMode::Prove, [](Pc& pc) { runVorkadel(pc); }, report);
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

  const std::vector<ShotOutcome> shots = shotOutcomes(recordedOutcomes(replay));
  // A whole game is 25 shots. The points must agree with what the player's log saw on screen, and
  // the last total must be the sum of them all, so the record is checked against the game before
  // it is replayed.
  ASSERT_EQ(shots.size(), 25u);
  std::vector<int> points;
  for (const ShotOutcome& shot : shots) points.push_back(shot.points);
  EXPECT_EQ(points, game.log.pointsShown);
  EXPECT_EQ(shots.back().total, std::accumulate(points.begin(), points.end(), 0));
  EXPECT_EQ(shots.back().shot, 25);
  ASSERT_EQ(recordedWrites(replay).size(), 1u);
  EXPECT_EQ(recordedWrites(replay)[0].name, "VORKADEL.HS");

  Replayed again(replay);
  EXPECT_EQ(firstDifference(replay, again.outcome, firstShotDifference), std::nullopt);
  EXPECT_FALSE(again.outcome.stopped) << again.outcome.stopped->what;
  EXPECT_EQ(shotOutcomes(again.outcome.shown), shots);
  // Equal outcomes alone would not prove an equal run, so the tones played and the pixels of the
  // final screen are compared too.
  EXPECT_EQ(again.vm.toneLog(), game.vm.toneLog());
  EXPECT_EQ(again.vm.video().snapshot().pixels, game.vm.video().snapshot().pixels);
}

// The bytes of shot 7's record changed: its points, then its total.
TEST(Replay, AChangedByteInAnOutcomeIsTheFirstDifferenceNamingTheGameAndShot) {
  RecordedGame game;
  const std::vector<std::uint8_t> bytes = versioned(game.sink.bytes());
  // The record of a shown outcome: its tag, game 1, shot 7 (zigzagged), points, total.
  const std::vector<std::uint8_t> shot7 = {static_cast<std::uint8_t>(ReplayTag::Shown), 1, 14};
  for (std::size_t field : {0u, 1u}) {
    std::vector<std::uint8_t> changed = bytes;
    auto at = changed.begin();
    // The three bytes of the pattern may also turn up inside other records. Each match is
    // therefore tried: change the byte, read the replay again, and accept the match only if the
    // replay still reads and its seventh outcome (index 6) has changed.
    for (;;) {
      at = std::search(at, changed.end(), shot7.begin(), shot7.end());
      ASSERT_NE(at, changed.end());
      at[static_cast<std::ptrdiff_t>(shot7.size() + field)] ^= 2;
      const auto read = readReplay(changed);
      if (std::holds_alternative<Replay>(read) && recordedOutcomes(std::get<Replay>(read)).at(6) !=
                                                      recordedOutcomes(readWhole(bytes)).at(6)) {
        break;
      }
      // A second XOR with 2 restores the byte, so a wrong match leaves no damage behind when the
      // search moves on by one.
      at[static_cast<std::ptrdiff_t>(shot7.size() + field)] ^= 2;
      ++at;
    }
    const Proof proof(changed);
    EXPECT_EQ(proof.status, 1) << proof.out.str();
    EXPECT_NE(proof.out.str().find("differs from the recorded run: game 1, shot 7: "),
              std::string::npos)
        << proof.out.str();
  }
}

// A run that leaves at the title menu, cut at every length.
TEST(Replay, ACutReplayPlaysUpToItsCutAndSaysSoAtEveryLength) {
  RecordedGame run(planWith([](PlayerPlan& p) { p.menuChoices = ""; }));
  const std::vector<std::uint8_t> bytes = versioned(run.sink.bytes());
  ASSERT_EQ(Proof(bytes).status, 0) << Proof(bytes).out.str();
  // The header is followed by a start record of four bytes, its tag and three more. Any shorter
  // prefix holds no run to play and gets status 2; from this length on there is a start, and the
  // result is a cut replay.
  const std::size_t firstStart = replayHeader(PROGRAM_VERSION_FOR_TESTS, 0).size() + 4;
  // The full length is left out, since it proves with status 0 above. Each length costs one proof,
  // so a longer recording makes this test slower on two counts.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const Proof proof(std::span<const std::uint8_t>(bytes).first(length));
    if (length < firstStart) {
      EXPECT_EQ(proof.status, 2) << length;
      // A prefix shorter than the magic can't be told from a foreign file, so it is reported as no
      // replay and not as a cut one.
      EXPECT_NE(
          proof.errors.str().find(length < REPLAY_MAGIC.size() ? "not a VORKADEL replay" : "cut"),
          std::string::npos)
          << length << ": " << proof.errors.str();
      continue;
    }
    EXPECT_EQ(proof.status, REPLAY_CUT_STATUS)
        << length << ": " << proof.out.str() << proof.errors.str();
    EXPECT_NE(proof.out.str().find("the replay is cut"), std::string::npos)
        << length << ": " << proof.out.str();
  }
}

// A whole game cut at a few lengths: what it holds before the cut proves, shot for shot.
TEST(Replay, AWholeGameCutShowsTheShotsBeforeTheCut) {
  RecordedGame game;
  const std::vector<std::uint8_t> bytes = versioned(game.sink.bytes());
  std::size_t shotsBefore = 0;
  for (int part = 1; part <= 4; ++part) {
    // The cuts fall at one to four fifths: 1000 bytes would be cut at 200, 400, 600 and 800.
    // Multiplying before dividing keeps the rounding below one byte.
    const std::size_t length = bytes.size() * static_cast<std::size_t>(part) / 5;
    const Proof proof(std::span<const std::uint8_t>(bytes).first(length));
    EXPECT_EQ(proof.status, REPLAY_CUT_STATUS)
        << length << ": " << proof.out.str() << proof.errors.str();
    EXPECT_NE(proof.out.str().find("the replay is cut"), std::string::npos) << proof.out.str();
    std::istringstream lines(proof.out.str());
    std::size_t shots = 0;
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("game 1:")) continue;
      // Counts the words between the seven characters of "game 1:" and "total", one for each shot:
      // "game 1: 3 5 total 8" gives 2. Without "total" the length is huge and substr stops at the
      // line's end.
      std::istringstream words(line.substr(7, line.find("total") - 7));
      for (std::string word; words >> word;) ++shots;
    }
    // A longer prefix may end before another shot is complete, so the count may stay equal but
    // must not fall.
    EXPECT_GE(shots, shotsBefore) << proof.out.str();
    shotsBefore = shots;
  }
  EXPECT_GT(shotsBefore, 10u);
}

// A Hercules card without its driver: the recorded run runs the driver and starts afresh, so the
// replay holds two starts, which prove as one run without running the driver again.
TEST(Replay, ARunThatStartsTheDriverAfreshReplaysBothStarts) {
  TemporaryFolder folder;
  std::filesystem::copy_file(KWTHERC_BINARY, folder.path() / "KWTHERC.COM");
  folder.writeFile("VORKADEL.EXE", "MZ");
  VirtualMachineSettings settings;
  settings.adapter = VideoAdapter::Hercules;
  VirtualMachine machine(settings);
  PlayerLog log;
  playAlong(machine, planWith([](PlayerPlan& p) { p.menuChoices = ""; }), log);
  machine.setDeadline(secondsNs(60));
  MemoryReplaySink sink;
  sink.write(replayHeader(PROGRAM_VERSION_FOR_TESTS, 0));
  ReplayRecorder recorder(sink);
  ShotWatch shots;
  std::ostringstream report;
  {
    // Spans all the starts of the loop and ends before the replay is proved.
    const DriverFolderOfTheRun driverFolder;
    // Machine and recorder are shared by the passes, so both starts land in one sink. The first
    // pass finds no driver and asks for a restart; the second finds it resident, is told it
    // follows the driver, and ends the loop.
    for (;;) {
      machine.setHerculesDriverResident(herculesDriverResident());
      const ProgramOutcome outcome = runRecordedStart(
          machine, hostSystemCalls(), &recorder, &shots, [](Pc& pc) { runVorkadel(pc); }, report);
      if (!outcome.restart) break;
      machine.setStartedAfterDriver(outcome.afterDriver);
    }
  }
  ASSERT_EQ(log.menuScreenMode, 3) << report.str();
  const Replay replay = readWhole(sink.bytes());
  ASSERT_EQ(replay.starts.size(), 2u);
  EXPECT_FALSE(replay.starts[0].herculesDriverResident);
  EXPECT_TRUE(replay.starts[0].restart);
  EXPECT_TRUE(replay.starts[1].herculesDriverResident);
  EXPECT_TRUE(replay.starts[1].startedAfterDriver);
  EXPECT_FALSE(replay.cut);
  // Proving runs no program: what the driver did is the recorded fresh start's.
  folder.writeScript("KWTHERC.COM", "echo ran > ran.txt\n");
  // KWTHERC.COM is by now a script that would leave ran.txt, so the file's absence shows that
  // proving did not start it.
  const Proof proof(sink.bytes());
  EXPECT_EQ(proof.status, 0) << proof.out.str() << proof.errors.str();
  EXPECT_FALSE(std::filesystem::exists("ran.txt"));
}

TEST(Replay, ABadFileGetsOneLineAndStatus2) {
  // The tags are written as plain numbers, so renumbering a record in the format makes these cases
  // fail.
  constexpr std::uint8_t START = 1, MONOTONIC = 2, FILE_CALL = 5, PROGRESS = 7, STOP = 9;
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::string says;
  };
  std::vector<std::uint8_t> otherFormat = withHeader({});
  // The byte right after the magic is the format's number.
  otherFormat[REPLAY_MAGIC.size()] = 2;
  // A start or a stop is a tag and three bytes, and after a stop another start must come before
  // any other record. A clock step of 3 is an odd zigzagged number, so negative: -2. The eleven
  // bytes of the long number carry 77 bits at seven each, more than 64 can hold.
  const std::vector<Case> cases = {
      {{}, "not a VORKADEL replay file"},
      {{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0}, "not a VORKADEL replay file"},
      {otherFormat, "a replay of format 2, this program reads format 1"},
      {withHeader({}), "cut before the run began"},
      {withHeader({MONOTONIC, 2}), "a record outside a start"},
      {withHeader({START, 0, 0, 0, 42}), "an unknown record (tag 42)"},
      {withHeader({START, 2, 0, 0}), "an unknown machine"},
      {withHeader({START, 0, 0, 0, MONOTONIC, 3}), "a monotonic clock that goes back"},
      {withHeader({START, 0, 0, 0, FILE_CALL, 10, 0}), "an unknown file call (10)"},
      {withHeader({START, 0, 0, 0, PROGRESS, STOP, 0, 0, 65}),
       "an end of the program that is not one"},
      {withHeader({START, 0, 0, 0, STOP, 0, 0, 1}), "an end of the program that is not one"},
      {withHeader({START, 0, 0, 0, STOP, 0, 0, 0, MONOTONIC, 2}), "a record outside a start"},
      {withHeader({START, 0, 0, 0, MONOTONIC, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                   0xff, 0x7f}),
       "too long for a replay"},
      {withHeader({START, 0, 0, 0, STOP, 0, 0, 0}, "0.9.0"),
       "a replay of VORKADEL 0.9.0, not of this VORKADEL"},
      {withHeader({START, 0, 0, 0, STOP, 0, 0, 0}, "0.\n\x1b[2J"),
       "a replay header that is not one"},
  };
  for (const Case& bad : cases) {
    const Proof proof(bad.bytes);
    const std::string errors = proof.errors.str();
    EXPECT_EQ(proof.status, 2) << bad.says;
    EXPECT_NE(errors.find(bad.says), std::string::npos) << errors;
    // Exactly one newline: the version holding a line break and an escape sequence would add a
    // second if it were echoed.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  }
}

}  // namespace
}  // namespace vorkadel
