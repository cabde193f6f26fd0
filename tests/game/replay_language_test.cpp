// A replay keeps the language the game spoke: proving and watching speak it again, and a
// replay without it, as every replay from before, speaks Dutch.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/main_loop.h"
#include "app/shot_outcome.h"
#include "app/shot_watch.h"
#include "platform/replay/replay_run.h"
#include "tests/game/recorded_replays.h"
#include "tools/vorkadel-script/replay_info.h"

namespace vorkadel {
namespace {

constexpr std::uint8_t START = 1, STOP = 9, LANGUAGE = 10;

PlayerPlan planIn(Language language) {
  return planWith([&](PlayerPlan& p) { p.language = language; });
}

// Reads the shots as the runners do, and keeps the title's prompt row as it first showed.
struct PromptWatch final : ShownOutcomes {
  std::optional<ShownOutcome> look(const ScreenImage& screen, Language language) override {
    const std::string row = textRow(screen, 20);
    if (prompt.empty() && row != std::string(80, ' ')) prompt = row;
    return shots.look(screen, language);
  }
  ShotWatch shots;
  std::string prompt;
};

// The replay run again on the virtual machine.
struct ReplayedRun {
  ReplayedRun(const Replay& replay, ReplayMode mode) {
    outcome = runReplay(
        replay, vm, &watch, mode, [](Pc& pc) { runVorkadel(pc); }, report);
  }
  VirtualMachine vm;
  PromptWatch watch;
  ReplayOutcome outcome;
  std::ostringstream report;
};

// The bytes of the run's first start, behind the header.
std::vector<std::uint8_t> records(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(replayHeader("test", 0).size()), bytes.end()};
}

TEST(ReplayLanguage, AnEnglishRunIsProvedAndWatchedInEnglish) {
  RecordedGame english(planIn(Language::English));
  ASSERT_EQ(english.outcome.status, 0) << english.report.str();
  const Replay replay = readWhole(english.sink.bytes());
  ASSERT_EQ(replay.starts.size(), 1u);
  EXPECT_EQ(replay.starts[0].language, Language::English);
  // The shots were read off the English screen: all 25 of them, as the player saw them.
  const std::vector<ShotOutcome> shots = shotOutcomes(recordedOutcomes(replay));
  ASSERT_EQ(shots.size(), 25u);
  std::vector<int> points;
  for (const ShotOutcome& shot : shots) points.push_back(shot.points);
  EXPECT_EQ(points, english.log.pointsShown);

  for (const ReplayMode mode : {ReplayMode::Prove, ReplayMode::Watch}) {
    const ReplayedRun run(replay, mode);
    const char* what = mode == ReplayMode::Prove ? "proving" : "watching";
    EXPECT_FALSE(run.outcome.stopped) << what << ": " << run.outcome.stopped->what;
    EXPECT_EQ(shotOutcomes(run.outcome.shown), shots) << what;
    EXPECT_EQ(run.watch.prompt.substr(32, 16), "MAKE YOUR CHOICE") << what;
  }
  const Proof proof(versioned(english.sink.bytes()));
  EXPECT_EQ(proof.status, 0) << proof.out.str() << proof.errors.str();

  std::ofstream("english.vkr", std::ios::binary)
      .write(reinterpret_cast<const char*>(english.sink.bytes().data()),
             static_cast<std::streamsize>(english.sink.bytes().size()));
  std::ostringstream info;
  std::ostringstream errors;
  ASSERT_EQ(printReplayInfo("english.vkr", info, errors), 0) << errors.str();
  EXPECT_NE(info.str().find("start 1: CGA, driver not resident, language en; "), std::string::npos)
      << info.str();
}

// Dutch writes no language record: its replay has the bytes a replay had before there was one,
// and reads as Dutch; the same game in English stores the same table.
TEST(ReplayLanguage, ADutchRunRecordsNoLanguageAndReadsAsDutch) {
  RecordedGame dutch(planIn(Language::Dutch));
  RecordedGame english(planIn(Language::English));
  const std::vector<std::uint8_t> dutchRecords = records(dutch.sink.bytes());
  ASSERT_GE(dutchRecords.size(), 5u);
  EXPECT_EQ(dutchRecords[0], START);
  EXPECT_NE(dutchRecords[4], LANGUAGE);
  std::vector<std::uint8_t> englishRecords = records(english.sink.bytes());
  EXPECT_EQ(englishRecords[4], LANGUAGE);
  const Replay replay = readWhole(dutch.sink.bytes());
  EXPECT_EQ(replay.starts[0].language, Language::Dutch);
  EXPECT_EQ(recordedWrites(replay), recordedWrites(readWhole(english.sink.bytes())));
  const ReplayedRun run(replay, ReplayMode::Prove);
  EXPECT_EQ(run.watch.prompt.substr(32, 13), "MAAK UW KEUZE");
}

TEST(ReplayLanguage, ALanguageRecordOutOfPlaceOrUnknownIsABadFile) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::string says;
  };
  const std::vector<Case> cases = {
      {withHeader({START, 0, 0, 0, LANGUAGE, 2, 'd', 'e'}),
       "a language this program does not have"},
      {withHeader({START, 0, 0, 0, LANGUAGE, 2, 'n', 'l'}),
       "a language this program does not have"},
      {withHeader({START, 0, 0, 0, LANGUAGE, 2, 'e', 'n', LANGUAGE, 2, 'e', 'n'}),
       "a language record that does not follow a start"},
      {withHeader({START, 0, 0, 0, 7, LANGUAGE, 2, 'e', 'n'}),
       "a language record that does not follow a start"},
      {withHeader({LANGUAGE, 2, 'e', 'n'}), "a record outside a start"},
      // A fresh start after the driver that speaks another language than the first.
      {withHeader(
           {START, 1, 0, 0, LANGUAGE, 2, 'e', 'n', STOP, 1, 0, 0, START, 1, 1, 1, STOP, 0, 0, 0}),
       "a start of the program that no run makes"},
  };
  for (const Case& bad : cases) {
    const Proof proof(bad.bytes);
    const std::string errors = proof.errors.str();
    EXPECT_EQ(proof.status, 2) << bad.says;
    EXPECT_NE(errors.find(bad.says), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace vorkadel
