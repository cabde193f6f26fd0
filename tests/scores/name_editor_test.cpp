/*
 * Runs the name entry on a virtual machine and checks what reaches the screen and the score table.
 * Both tests set editSlot, schedule their keys and samples at virtual times, and then call
 * enterPlayerName, which returns after Enter or ESC; whatever should happen during the entry must
 * be scheduled before that call. The field's row is 10 plus the slot, its table index the slot
 * minus one.
 */
#include "scores/name_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scores/score_test_rig.h"

namespace vorkadel {
namespace {

using test::MS;

constexpr int FIELD_ROW = 13;  // entry 3
constexpr int FIELD_COLUMN = 30;

TEST(NameEditor, CursorBlinksFiveTimesASecondAndKeysAreTakenWithinACycle) {
  test::ScoreRig rig;
  rig.vars.highScores.editSlot = 3;
  std::vector<char> samples;  // the cell under the cursor, every 10 ms
  for (std::int64_t at_ns = 10 * MS; at_ns < 2000 * MS; at_ns += 10 * MS) {
    rig.vm.scheduleAction(at_ns,
                          [&] { samples.push_back(rig.cells(FIELD_ROW, FIELD_COLUMN, 1)[0]); });
  }
  std::string afterKey;
  rig.vm.scheduleKey(2000 * MS, PcKey::plain('A'));
  rig.vm.scheduleAction(2200 * MS, [&] { afterKey = rig.cells(FIELD_ROW, FIELD_COLUMN, 15); });
  rig.vm.scheduleKey(3000 * MS, PcKey::special(scan::F1));
  rig.vm.scheduleKey(3500 * MS, PcKey::plain(13));
  enterPlayerName(rig.pc, rig.vars.highScores);

  // Each "_" phase lasts a tenth of a second (two or three clock steps), each cycle a fifth.
  int phases = 0;
  int longest = 0;
  int run = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const bool mark = samples[i] == '_';
    if (mark) ++run;
    // A phase counts at its first sample, so one already running at sample 0 counts too. Five
    // cycles a second over two seconds give about 10.
    if (mark && (i == 0 || samples[i - 1] != '_')) ++phases;
    if (!mark) run = 0;
    longest = std::max(longest, run);
    ASSERT_TRUE(mark || samples[i] == ' ') << "sample " << i;
  }
  EXPECT_GE(phases, 9);
  EXPECT_LE(phases, 11);
  // In 10 ms samples: 10 to 17 of them span two or three clock steps of about 55 ms.
  EXPECT_GE(longest, 10);
  EXPECT_LE(longest, 17);

  // Taken and printed within one cycle; no "_" left behind once the key is handled.
  EXPECT_EQ(afterKey.substr(0, 1), "A");
  const auto& name = rig.vars.highScores.highScoreTable[2].name;
  EXPECT_EQ(std::string(name.begin(), name.end()), "A              ");
  EXPECT_EQ(rig.cells(FIELD_ROW, FIELD_COLUMN, 15), "A              ");
}

TEST(NameEditor, StoresTheWholeFieldAndPrintsItInTheEntrysRow) {
  for (std::int16_t slot = 1; slot <= 6; ++slot) {
    test::ScoreRig rig;
    rig.vars.highScores.editSlot = slot;
    std::vector<PcKey> keys = test::keysFor("Jo");
    // Home and Insert put 0x8E in front of "Jo". ESC ends the entry and the name is stored all the
    // same.
    keys.insert(keys.end(), {PcKey::special(scan::HOME), PcKey::special(scan::INSERT),
                             PcKey::plain(0x8E), PcKey::plain(27)});
    rig.typeKeys(100 * MS, keys);
    enterPlayerName(rig.pc, rig.vars.highScores);
    const auto& name = rig.vars.highScores.highScoreTable[static_cast<std::size_t>(slot - 1)].name;
    EXPECT_EQ(std::string(name.begin(), name.end()), "\x8EJo            ") << slot;
    EXPECT_EQ(rig.cells(10 + slot, FIELD_COLUMN, 15), "\x8EJo            ") << slot;
  }
}

}  // namespace
}  // namespace vorkadel
