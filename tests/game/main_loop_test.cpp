#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>

#include "platform/core/program_runner.h"
#include "tests/game/game_harness.h"
#include "tests/support/virtual_time.h"

namespace vorkadel {
namespace {

constexpr std::int32_t SHOT_TONE_HZ = 100;
constexpr std::int32_t SHOT_TONE_PERIODS = 33;
constexpr std::int32_t FANFARE_PERIODS = 66;
constexpr std::size_t RECORD_BYTES = 19;

// A high-score file of six empty entries: any total above 0 enters it.
std::string emptyHighScores() {
  return std::string(6 * RECORD_BYTES, '\0');
}

struct GameRun {
  VirtualStart start;
  PlayerLog log;
  ProgramOutcome outcome;
  std::ostringstream report;
};

// Plays along with the plan until the player leaves through the menu (or time is up).
void play(GameRun& run, const PlayerPlan& plan) {
  playAlong(run.start.vm, plan, run.log);
  run.start.vm.setDeadline(secondsNs(600));
  try {
    run.outcome = runProgramStart([&run] { runVorkadel(run.start.game); }, run.report);
  } catch (const VirtualTimeUp&) {
    std::string screen;
    for (int row = 1; row <= 25; ++row)
      screen += textRow(run.start.vm.video().snapshot(), row) + '\n';
    ADD_FAILURE() << "still running at the deadline, the screen showing:\n" << screen;
    run.outcome.status = -1;
  }
}

// How often the log holds the fanfare: 500, 300, 500, 300, 500 Hz of 66 periods, in a row.
int fanfaresIn(const VirtualMachine& machine) {
  constexpr std::int32_t FANFARE_HZ[] = {500, 300, 500, 300, 500};
  const auto& tones = machine.toneLog();
  int fanfares = 0;
  for (std::size_t first = 0; first + 5 <= tones.size(); ++first) {
    bool fanfare = true;
    for (std::size_t i = 0; i < 5; ++i) {
      const ScheduledTone& tone = tones[first + i];
      fanfare = fanfare && tone.freq_hz == FANFARE_HZ[i] && tone.periods == FANFARE_PERIODS;
    }
    fanfares += fanfare ? 1 : 0;
  }
  return fanfares;
}

TEST(MainLoop, AWholeGameEndsWithTheFanfareAndEntersTheHighScores) {
  TemporaryFolder folder;
  folder.writeFile("VORKADEL.HS", emptyHighScores());
  GameRun run;
  play(run, planWith([](PlayerPlan& p) {
         p.keysAfterLastShot = {PcKey::plain('x'), PcKey::special(scan::HOME)};
       }));

  ASSERT_FALSE(run.outcome.restart);
  EXPECT_EQ(run.outcome.status, 0) << run.report.str();
  EXPECT_EQ(run.log.shotsFired, 25);
  ASSERT_EQ(run.log.shotFields.size(), 25u);
  EXPECT_EQ(run.log.shotFields.front(), "Schot: 1");
  EXPECT_EQ(run.log.shotFields.back(), "Schot:25");
  EXPECT_EQ(countTones(run.start.vm, SHOT_TONE_HZ, SHOT_TONE_PERIODS), 25);
  EXPECT_EQ(fanfaresIn(run.start.vm), 1);
  EXPECT_EQ(run.log.highScoreVisits, 1);
  EXPECT_EQ(run.start.vars.round.shotNumber, 25);

  std::ifstream file("VORKADEL.HS", std::ios::binary);
  const std::string table((std::istreambuf_iterator<char>(file)), {});
  ASSERT_EQ(table.size(), 6 * RECORD_BYTES);
  // The unseeded generator makes every such game the same: its total is 67, the sum of the
  // points the player saw, little-endian behind the name; the five empty entries move down
  // unchanged.
  ASSERT_EQ(run.log.pointsShown.size(), 25u);
  EXPECT_EQ(std::accumulate(run.log.pointsShown.begin(), run.log.pointsShown.end(), 0), 67);
  const std::string expected = "A" + std::string(14, ' ') + std::string("\x43\0\0\0", 4) +
                               std::string(5 * RECORD_BYTES, '\0');
  EXPECT_EQ(table, expected);
}

TEST(MainLoop, TheFanfareFollowsTheFirstPauseAndPrecedesTheSecond) {
  TemporaryFolder folder;
  folder.writeFile("VORKADEL.HS", emptyHighScores());
  GameRun run;
  play(run, PlayerPlan{});
  const auto& tones = run.start.vm.toneLog();
  std::size_t last = tones.size();
  for (std::size_t i = 0; i < tones.size(); ++i) {
    if (tones[i].freq_hz == SHOT_TONE_HZ) last = i;
  }
  ASSERT_LT(last + 5, tones.size());
  const ScheduledTone& shot = tones[last];
  const ScheduledTone& first = tones[last + 1];
  // The scoring shows the points for 0.7 s after its tone, then the pause of 1 s begins; each
  // wait is counted on the clock's steps.
  EXPECT_GT(first.start_ns - shot.start_ns, secondsNs(1.7) - 2 * test::CLOCK_WAIT_SLACK_NS);
  EXPECT_LE(first.start_ns - shot.start_ns, secondsNs(1.7) + 2 * test::CLOCK_WAIT_SLACK_NS);
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(tones[last + 1 + i].start_ns, tones[last + i].end_ns) << "back to back, tone " << i;
  }
}

// Each case leaves the game through ESC at one of its places: no high scores, a fanfare only
// when the ESC waited for the final key check, and the next pass starts from the title screen.
TEST(MainLoop, EscapeAbandonsTheGameWhereverItIsRead) {
  struct Case {
    const char* where;
    PlayerPlan plan;
    int shotsScored;
    int fanfares = 0;
  };
  const Case CASES[] = {
      {"target screen", planWith([](PlayerPlan& p) { p.keysWithMenuChoice = {PcKey::plain(27)}; }),
       0},
      {"draining of shot 1, behind another key", planWith([](PlayerPlan& p) {
         p.keysWithMenuChoice = {PcKey::plain('x'), PcKey::plain(27)};
       }),
       0},
      {"aim loop of shot 7", planWith([](PlayerPlan& p) { p.escapeAtShot = 7; }), 6},
      {"scoring of shot 25", planWith([](PlayerPlan& p) { p.escapeBehindLastShot = true; }), 25},
      {"final key check", planWith([](PlayerPlan& p) { p.keysAfterLastShot = {PcKey::plain(27)}; }),
       25, 1},
      {"final key check, behind other keys", planWith([](PlayerPlan& p) {
         p.keysAfterLastShot = {PcKey::plain('x'), PcKey::special(scan::LEFT), PcKey::plain(27),
                                PcKey::plain('y')};
       }),
       25, 1},
  };
  for (const Case& c : CASES) {
    TemporaryFolder folder;
    folder.writeFile("VORKADEL.HS", emptyHighScores());
    GameRun run;
    play(run, c.plan);
    EXPECT_EQ(run.outcome.status, 0) << c.where << ": " << run.report.str();
    EXPECT_EQ(countTones(run.start.vm, SHOT_TONE_HZ, SHOT_TONE_PERIODS), c.shotsScored) << c.where;
    EXPECT_EQ(fanfaresIn(run.start.vm), c.fanfares) << c.where;
    EXPECT_EQ(run.log.highScoreVisits, 0) << c.where;
    EXPECT_EQ(run.start.vars.round.shotNumber, ABORT_MARK) << c.where;
    EXPECT_EQ(run.start.vars.round.totalScore, 0) << c.where << ": a new pass began";
    EXPECT_EQ(run.log.gamesStarted, 1) << c.where;
  }
}

}  // namespace
}  // namespace vorkadel
