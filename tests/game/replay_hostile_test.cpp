// Hostile and unlucky replays: each gets its status and one line that says what it is.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/main_loop.h"
#include "platform/replay/replay_run.h"
#include "platform/replay/replay_source.h"
#include "tests/game/recorded_replays.h"
#include "tests/support/forged_replays.h"
#include "tools/vorkadel-script/replay_proof.h"

namespace vorkadel {
namespace {

using test::ReplayBytes;

ReplayBytes twentyFiveClaimedShots() {
  ReplayBytes forged = withHeader({1, 0, 0, 0, 7});
  for (std::uint8_t shot = 1; shot <= 25; ++shot) {
    ReplayEncoder record;
    record.tag(ReplayTag::Shown);
    record.number(1);
    record.signedNumber(shot);
    record.signedNumber(10);
    record.signedNumber(10 * shot);
    forged.insert(forged.end(), record.bytes().begin(), record.bytes().end());
  }
  return forged;
}

TEST(HostileReplay, EachGetsItsStatusAndOneLine) {
  RecordedGame recorded;
  const ReplayBytes game = versioned(recorded.sink.bytes());
  const ReplayBytes header = withHeader({});
  // A calibration that finds every run 1 ns long doubles its first run of 10 000 passes 17
  // times, then times 4 more runs.
  const ReplayBytes tinyCalibration = test::withTinyCalibration(game, 1 + 17 + 4);
  VirtualMachineSettings slowCounting;
  slowCounting.costs.countingStep_ns = NS_PER_SECOND;
  struct Case {
    const char* what;
    ReplayBytes bytes;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"the whole game", game, REPLAY_PROVEN_STATUS, "proven: every answer used"},
      // What the replayed program writes, not what the recording says it wrote, is compared.
      {"a table stored in another file than the program's",
       test::withChangedWrite(game, test::ClaimedWrite::OtherFile), REPLAY_DIFFERS_STATUS,
       "write 1 to WORKADEL.HS: the replay stores other bytes than the recording"},
      {"a table other than the one the program stores",
       test::withChangedWrite(game, test::ClaimedWrite::OtherByte), REPLAY_DIFFERS_STATUS,
       "write 1 to VORKADEL.HS: the replay stores other bytes than the recording"},
      // A moment the program never sees, which was read between the clock's readings around it.
      {"a key's moment after the readings that follow it",
       test::withFirstKeyLater(game, 3'000'000'000), REPLAY_DIFFERS_STATUS,
       "lies outside the clock readings around it"},
      {"claims with no answers behind them", twentyFiveClaimedShots(), REPLAY_DIFFERS_STATUS,
       "game 1, shot 1, which the recording shows: the recording's answers end before this "
       "claim of it"},
      {"answers the run never asks for", test::withUnaskedAnswers(game, 5000),
       REPLAY_DIFFERS_STATUS,
       "start 1: the recording holds 5000 monotonic clock readings more than the run asks for"},
      {"a killed game", test::cutWithIdle(game, game.size() / 2, 0), REPLAY_CUT_STATUS,
       "the replay is cut at start 1, service call "},
      {"a game whose end was not written", test::withoutEnd(game), REPLAY_CUT_STATUS,
       "the replay is cut at the end of start 1"},
      {"a fresh start after the fresh start", test::chainedStarts(header, 3),
       REPLAY_BAD_FILE_STATUS, "a start of the program that no run makes"},
      {"a fresh start after the end", test::chainedStarts(header, 1000), REPLAY_BAD_FILE_STATUS,
       "a start of the program that no run makes"},
      // Every step of the aim dot then waits as long as 2^31 passes take, which on a machine of
      // a second a pass sums beyond 64 bits within a few steps.
      {"a tiny calibration, then an idle at the aim",
       test::cutWithIdle(tinyCalibration, test::firstShotAt(tinyCalibration), 100),
       REPLAY_CUT_STATUS, "the replay is cut at start 1, service call "},
      {"an idle of more service calls than a replay may hold",
       test::cutWithIdle(game, game.size() / 2, LARGEST_REPLAY_BYTES - game.size()),
       REPLAY_BAD_FILE_STATUS, "more service calls than a replay may hold"},
      {"too large", ReplayBytes(LARGEST_REPLAY_BYTES + 1, 0), REPLAY_BAD_FILE_STATUS,
       "too large for a replay"},
  };
  for (const Case& hostile : cases) {
    const Proof proof(hostile.bytes, slowCounting);
    const std::string said = proof.out.str() + proof.errors.str();
    EXPECT_EQ(proof.status, hostile.status) << hostile.what << ": " << said;
    EXPECT_NE(said.find(hostile.says), std::string::npos) << hostile.what << ": " << said;
    const std::string verdict = hostile.status == REPLAY_BAD_FILE_STATUS ? proof.errors.str() : "";
    if (hostile.status == REPLAY_BAD_FILE_STATUS) {
      EXPECT_EQ(std::count(verdict.begin(), verdict.end(), '\n'), 1)
          << hostile.what << ": " << said;
    }
  }
}

// A watched replay waits for the run's moments; a clock a year ahead is waited for in steps that
// the viewer's ESC ends.
TEST(HostileReplay, TheViewerEndsAWatchedReplaysLongWait) {
  RecordedGame recorded;
  const Replay replay =
      readWhole(test::withClockAhead(recorded.sink.bytes(), NS_PER_SECOND * 86'400 * 365));
  VirtualMachine viewer;
  viewer.scheduleKey(5 * NS_PER_SECOND, PcKey::plain(27));
  std::ostringstream report;
  const ReplayOutcome watched = runReplay(
      replay, viewer, nullptr, ReplayMode::Watch, [](Pc& pc) { runVorkadel(pc); }, report);
  EXPECT_FALSE(watched.stopped) << watched.stopped->what;
  ASSERT_EQ(watched.endings.size(), 1u);
  EXPECT_EQ(watched.endings[0].status, 0);
  EXPECT_LT(viewer.monotonicNs(), 60 * NS_PER_SECOND);
}

// A whole game watched by a viewer whose polls take long (a loaded machine), with the viewer's
// SPACEs at the moments given; the viewer's clock at the end.
std::int64_t watchOnASlowMachine(const std::vector<std::int64_t>& spaces_ns) {
  RecordedGame recorded;
  const Replay replay = readWhole(recorded.sink.bytes());
  VirtualMachineSettings slow;
  slow.costs.noKey_ns = 30'000'000;
  slow.costs.keyTaken_ns = 30'000'000;
  VirtualMachine viewer(slow);
  for (const std::int64_t at_ns : spaces_ns) viewer.scheduleKey(at_ns, PcKey::plain(' '));
  std::ostringstream report;
  const ReplayOutcome watched = runReplay(
      replay, viewer, nullptr, ReplayMode::Watch, [](Pc& pc) { runVorkadel(pc); }, report);
  EXPECT_FALSE(watched.stopped) << watched.stopped->what;
  return viewer.monotonicNs();
}

// Fallen behind the run, the watch is put back on time whenever the tones allow; paused again
// and again, whatever sounds, each pause begins only where the game's next answers find the
// tones over too. Either way the program asks the same as in the run to the end.
TEST(HostileReplay, AWatchedReplayOnASlowMachineKeepsToTheRunPausedOrNot) {
  const std::int64_t unpaused_ns = watchOnASlowMachine({});
  std::vector<std::int64_t> spaces_ns;
  for (std::int64_t at_ns = NS_PER_SECOND; at_ns < 120 * NS_PER_SECOND; at_ns += 1'300'000'000) {
    spaces_ns.push_back(at_ns);
    spaces_ns.push_back(at_ns + 400'000'000);
  }
  const std::int64_t paused_ns = watchOnASlowMachine(spaces_ns);
  EXPECT_GT(paused_ns, unpaused_ns + 4 * NS_PER_SECOND) << "hardly a pause was taken";
}

}  // namespace
}  // namespace vorkadel
