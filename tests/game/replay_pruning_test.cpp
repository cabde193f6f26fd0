/*
 * Checks the rules of naming and pruning on plain values, with no folder read or changed. A name
 * is made from a start second and a number, such names must then be recognised as the recorder's,
 * and from a list of found replays those to remove are picked. Each test walks a table and prints
 * the failing row's name, start or description.
 */
#include "platform/replay/replay_pruning.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/replay/replay_names.h"

namespace vorkadel {
namespace {

using Names = std::vector<std::string>;

// The dates sit at the calendar's edges: the last second of a leap day, 1 March of 2000, which had
// a 29 February, and of 2100, which has none. 1797861807 is 7407 seconds past noon, so 14:03:27.
TEST(ReplayNames, ANameIsTheStartInUtcAndTheRunsNumberWithinItsSecond) {
  const struct {
    std::int64_t startedAt;
    int nth;
    const char* name;
  } cases[] = {
      {0, 1, "1970-01-01_00-00-00Z-01.vkr"},
      {1797861807, 1, "2026-12-21_14-03-27Z-01.vkr"},
      {1797861807, 2, "2026-12-21_14-03-27Z-02.vkr"},
      {1709251199, 99, "2024-02-29_23-59-59Z-99.vkr"},
      {951868800, 3, "2000-03-01_00-00-00Z-03.vkr"},
      {4107585600, 1, "2100-03-01_12-00-00Z-01.vkr"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replayFileName(c.startedAt, c.nth), c.name) << c.startedAt << " #" << c.nth;
  }
  // Within a second and across seconds the names sort as the runs began.
  Names names;
  // Two padded digits keep text order equal to run order: -02 sorts before -10, where a bare 2
  // would not.
  for (int nth = 1; nth <= MOST_RUNS_IN_A_SECOND; ++nth) {
    names.push_back(replayFileName(1797861807, nth));
  }
  names.push_back(replayFileName(1797861808, 1));
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  for (const std::string& name : names) EXPECT_TRUE(isRecorderName(name)) << name;
}

// With Z the number has exactly two digits, from 01. Without Z it is absent or runs from 2 to 100,
// unpadded.
TEST(ReplayNames, OnlyTheRecordersFormsAreItsOwnTheOlderLocalOnesIncluded) {
  const struct {
    const char* name;
    bool recorders;
  } cases[] = {
      {"2026-12-21_14-03-27Z-01.vkr", true},
      {"2026-12-21_14-03-27Z-99.vkr", true},
      {"2026-12-21_14-03-27.vkr", true},  // the older form, in local time
      {"2026-12-21_14-03-27-2.vkr", true},
      {"2026-12-21_14-03-27-100.vkr", true},
      {"2026-12-21_14-03-27Z-00.vkr", false},
      {"2026-12-21_14-03-27Z-1.vkr", false},
      {"2026-12-21_14-03-27Z-001.vkr", false},
      {"2026-12-21_14-03-27-1.vkr", false},
      {"2026-12-21_14-03-27-02.vkr", false},
      {"2026-12-21_14-03-27-101.vkr", false},
      {"2026-12-21_14-03-27.VKR", false},
      {"2026-12-21_14-03-27.vkr.txt", false},
      {"2026-12-21_14-03-27 copy.vkr", false},
      {"2026-12-2x_14-03-27.vkr", false},
      {"0-my-best.vkr", false},
      {"best-ever.vkr", false},
      {"000-notes.vkr", false},
      {".vkr", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isRecorderName(c.name), c.recorders) << c.name;
}

FoundReplay replay(const char* name, std::uint64_t startedAt, bool beingWritten = false) {
  return {name, startedAt, beingWritten};
}

// With two kept, run.vkr at 10 takes one place because it is being written, a.vkr at 300 takes the
// other, and b.vkr goes.
TEST(ReplayPruning, TheLatestStartedStayAndAReplayBeingWrittenStaysAndCountsFirst) {
  const struct {
    const char* what;
    std::vector<FoundReplay> found;
    int keep;
    Names removed;
  } cases[] = {
      {"by the recorded start, not by name",
       {replay("c.vkr", 100), replay("a.vkr", 300), replay("b.vkr", 200)},
       2,
       {"c.vkr"}},
      {"of one second the later name is the later run",
       {replay("t-02.vkr", 100), replay("t-01.vkr", 100), replay("u.vkr", 50)},
       1,
       {"t-01.vkr", "u.vkr"}},
      {"this run's after the clock was set back",
       {replay("a.vkr", 300), replay("run.vkr", 10, true), replay("b.vkr", 200)},
       2,
       {"b.vkr"}},
      {"more being written than kept",
       {replay("a.vkr", 300), replay("run.vkr", 10, true), replay("other.vkr", 20, true)},
       1,
       {"a.vkr"}},
      {"as few as kept", {replay("a.vkr", 300), replay("run.vkr", 10, true)}, 2, {}},
      {"none kept", {replay("a.vkr", 300), replay("b.vkr", 200)}, 0, {"a.vkr", "b.vkr"}},
  };
  for (const auto& c : cases) {
    Names removed = replaysToRemove(c.found, c.keep);
    // The order of removal is left open, so both sides are compared sorted.
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, c.removed) << c.what;
  }
}

}  // namespace
}  // namespace vorkadel
