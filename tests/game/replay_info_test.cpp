/*
 * Checks the summary printed for a replay file, for a whole recording, one without its end and a
 * missing file. The expected numbers are taken from the recording itself, read back through
 * readWhole, so they follow the game when its length or score changes.
 */
#include "tools/vorkadel-script/replay_info.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/shot_outcome.h"
#include "platform/replay/replay_run.h"
#include "tests/game/recorded_replays.h"
#include "tests/support/forged_replays.h"

namespace vorkadel {
namespace {

void writeReplay(const char* name, const std::vector<std::uint8_t>& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // printReplayInfo opens it.
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// What the file says, unproved: of another version's file too (the tests' "test"), and of a
// cut one, which says so.
TEST(ReplayInfo, PrintsWhatTheFileSaysOfItselfWithoutProvingIt) {
  RecordedGame recorded;
  const Replay replay = readWhole(recorded.sink.bytes());
  writeReplay("whole.vkr", recorded.sink.bytes());
  writeReplay("cut.vkr", test::withoutEnd(recorded.sink.bytes()));
  std::ostringstream out;
  std::ostringstream errors;
  ASSERT_EQ(printReplayInfo("whole.vkr", out, errors), 0) << errors.str();
  // The total of the last shot is the one the summary gives for the whole game.
  const std::string total = std::to_string(shotOutcomes(recordedOutcomes(replay)).back().total);
  for (const std::string& line : std::vector<std::string>{
           "program: VORKADEL test\n", "format: 1\n", "recorded: 1970-01-01 00:00:00 UTC\n",
           "length: " + std::to_string(recorded.sink.bytes().size()) + " bytes\n", "starts: 1\n",
           "start 1: CGA, driver not resident; " + std::to_string(replay.starts[0].callsCovered) +
               " service calls, ",
           "; ends with status 0\n", "game 1: 25 shots, total " + total + "\n", "games: 1\n"}) {
    // Each text is searched for on its own, so their order is not checked, and those without a
    // line end leave the rest of their line open.
    EXPECT_NE(out.str().find(line), std::string::npos) << line << " in\n" << out.str();
  }
  std::ostringstream cut;
  // A cut replay still gives status 0; only the text tells it from a whole one.
  EXPECT_EQ(printReplayInfo("cut.vkr", cut, errors), 0);
  EXPECT_NE(cut.str().find("bytes, cut before the run's end\n"), std::string::npos) << cut.str();
  EXPECT_NE(cut.str().find("its end is not recorded\n"), std::string::npos) << cut.str();

  std::ostringstream none;
  std::ostringstream noneErrors;
  EXPECT_EQ(printReplayInfo("missing.vkr", none, noneErrors), 2);
  EXPECT_EQ(none.str(), "");
  EXPECT_NE(noneErrors.str().find("missing.vkr: cannot read the replay"), std::string::npos);
}

}  // namespace
}  // namespace vorkadel
