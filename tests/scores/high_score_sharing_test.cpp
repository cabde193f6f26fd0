// Two games on one high-score file: one saves while the other's player types a name. The later
// save keeps the earlier one's entry where it ranks, and its screen shows the table as stored.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "tests/scores/score_test_rig.h"
#include "tests/support/faulty_system_calls.h"

namespace vorkadel {
namespace {

using test::Bytes;
using test::MS;
using test::recordBytes;

const char* const FILE_NAME = "VORKADEL.HS";

// A visit of the game with this total whose player types the name; the rows before ESC.
std::vector<std::string> visit(std::int16_t totalScore, const char* name,
                               const std::function<void(test::ScoreRig&)>& meanwhile = {},
                               SystemCalls& calls = hostSystemCalls()) {
  test::ScoreRig rig(calls);
  rig.vars.round.totalScore = totalScore;
  std::vector<PcKey> keys = test::keysFor(name);
  keys.push_back(test::ENTER);
  if (meanwhile) rig.vm.scheduleAction(500 * MS, [&] { meanwhile(rig); });
  return rig.runScreen(rig.typeKeys(1000 * MS, keys) + 1000 * MS);
}

struct SharingCase {
  const char* what;
  std::int16_t firstTotal;  // the game whose player is still typing
  std::int16_t laterTotal;  // the game that saves meanwhile
  Bytes stored;
  std::vector<std::string> firstScreenNames;  // rows 11 to 16, columns 30 to 32
};

TEST(SharedHighScores, ASaveMadeWhileAnotherGameTypesItsNameIsKept) {
  const Bytes start =
      test::tableBytes({{"P1", 60}, {"P2", 50}, {"P3", 40}, {"P4", 30}, {"P5", 20}, {"P6", 10}});
  const std::vector<SharingCase> cases = {
      {"both rank: both are stored where they rank",
       45,
       55,
       test::tableBytes({{"P1", 60}, {"BBB", 55}, {"P2", 50}, {"AAA", 45}, {"P3", 40}, {"P4", 30}}),
       {"P1 ", "BBB", "P2 ", "AAA", "P3 ", "P4 "}},
      {"this total ranked sixth, the other's lower one came in meanwhile: this one stays",
       15,
       12,
       test::tableBytes({{"P1", 60}, {"P2", 50}, {"P3", 40}, {"P4", 30}, {"P5", 20}, {"AAA", 15}}),
       {"P1 ", "P2 ", "P3 ", "P4 ", "P5 ", "AAA"}},
      {"the other's entry pushed this one out: nothing new is stored",
       15,
       25,
       test::tableBytes({{"P1", 60}, {"P2", 50}, {"P3", 40}, {"P4", 30}, {"BBB", 25}, {"P5", 20}}),
       {"P1 ", "P2 ", "P3 ", "P4 ", "BBB", "P5 "}},
  };
  for (const SharingCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TemporaryFolder directory;
    test::writeBytes(FILE_NAME, start);
    // The other game's whole visit runs while this one's name editor waits for keys.
    const std::vector<std::string> rows =
        visit(c.firstTotal, "AAA", [&](test::ScoreRig&) { visit(c.laterTotal, "BBB"); });
    EXPECT_EQ(test::readBytes(FILE_NAME), c.stored);
    for (std::size_t i = 0; i < c.firstScreenNames.size(); ++i) {
      EXPECT_EQ(rows.at(10 + i).substr(29, 3), c.firstScreenNames[i]) << "row " << 11 + i;
    }
  }
}

// The save reads the table again before it writes; when that read fails, the file keeps what
// it holds (the other game's entry too) and the player sees the read's box.
TEST(SharedHighScores, ASaveThatCannotReadTheTableAgainWritesNothing) {
  const Bytes start =
      test::tableBytes({{"P1", 60}, {"P2", 50}, {"P3", 40}, {"P4", 30}, {"P5", 20}, {"P6", 10}});
  const Bytes afterOther =
      test::tableBytes({{"P1", 60}, {"BBB", 55}, {"P2", 50}, {"P3", 40}, {"P4", 30}, {"P5", 20}});
  test::TemporaryFolder directory;
  test::writeBytes(FILE_NAME, start);
  FaultySystemCalls calls;
  // The load reads the whole table in one call; the save's first read is the next.
  calls.failCall(Call::Pread, 2, EIO);
  const std::vector<std::string> rows = visit(
      45, "AAA", [&](test::ScoreRig&) { visit(55, "BBB"); }, calls);
  EXPECT_EQ(test::readBytes(FILE_NAME), afterOther);
  EXPECT_EQ(rows.at(13).substr(25, 29), test::BOX_DISK_ERROR);
}

}  // namespace
}  // namespace vorkadel
