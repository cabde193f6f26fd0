#include "app/end_of_game.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/game_harness.h"
#include "tests/support/virtual_time.h"

namespace vorkadel {
namespace {

using test::CLOCK_WAIT_SLACK_NS;
using test::MS;

constexpr std::int32_t FANFARE_HZ[] = {500, 300, 500, 300, 500};
constexpr std::int32_t FANFARE_PERIODS = 66;

struct Ending {
  std::int64_t began_ns = 0;
  std::int64_t returned_ns = 0;
  std::int16_t shotNumber = 0;
  std::string keyLeft;  // the first key still waiting afterwards
  std::vector<ScheduledTone> tones;
};

// The end of a whole game, the keys typed at moments after it began.
Ending endAfterKeys(const std::vector<std::pair<std::int64_t, PcKey>>& keys) {
  VirtualStart start;
  start.vars.round.shotNumber = 25;
  Ending ending;
  ending.began_ns = start.vm.monotonicNs();
  for (const auto& [after_ns, key] : keys) start.vm.scheduleKey(ending.began_ns + after_ns, key);
  endGame(start.pc, start.vars.round);
  ending.returned_ns = start.vm.monotonicNs();
  ending.shotNumber = start.vars.round.shotNumber;
  start.vm.advance(1 * NS_PER_SECOND);
  ending.keyLeft = start.pc.keyboard.pollKey();
  ending.tones = start.vm.toneLog();
  return ending;
}

void expectClockWait(std::int64_t took_ns, double limit_s, const char* which) {
  EXPECT_GT(took_ns, test::secondsNs(limit_s) - CLOCK_WAIT_SLACK_NS) << which;
  EXPECT_LE(took_ns, test::secondsNs(limit_s) + CLOCK_WAIT_SLACK_NS) << which;
}

// The second pause begins when the fifth call returns: by the waiting rule, as the third tone
// is down to its last period, the fourth and fifth waiting.
TEST(EndGame, PausesOneSecondThenTheFanfareThenThreeSeconds) {
  const Ending ending = endAfterKeys({});
  ASSERT_EQ(ending.tones.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(ending.tones[i].freq_hz, FANFARE_HZ[i]) << "tone " << i;
    EXPECT_EQ(ending.tones[i].periods, FANFARE_PERIODS) << "tone " << i;
    if (i > 0) {
      EXPECT_EQ(ending.tones[i].start_ns, ending.tones[i - 1].end_ns) << "tone " << i;
    }
  }
  expectClockWait(ending.tones[0].start_ns - ending.began_ns, 1.0, "the pause before");
  const std::int64_t fifthCallReturned_ns = ending.tones[2].end_ns - periodsToNs(1);
  // The key check's one poll of an empty buffer costs a millisecond.
  expectClockWait(ending.returned_ns - 1 * MS - fifthCallReturned_ns, 3.0, "the pause after");
  EXPECT_EQ(ending.shotNumber, 25);
}

// Every key typed up to the end of the second pause is thrown away, and an ESC among them
// abandons the game; a key typed after it waits for the high-score screen.
TEST(EndGame, ThrowsAwayTheKeysOfThePausesAndAnEscAmongThemAbandons) {
  const Ending undisturbed = endAfterKeys({});
  const std::int64_t end_ns = undisturbed.returned_ns - undisturbed.began_ns;
  const PcKey ESC = PcKey::plain(27);
  const PcKey X = PcKey::plain('x');
  struct Case {
    const char* when;
    std::vector<std::pair<std::int64_t, PcKey>> keys;
    std::int16_t shotNumber;
    std::string keyLeft;
  };
  const Case CASES[] = {
      {"a letter in the first pause", {{500 * MS, X}}, 25, ""},
      {"ESC in the first pause", {{500 * MS, ESC}}, ABORT_MARK, ""},
      {"ESC behind other keys during the fanfare",
       {{1200 * MS, X}, {1200 * MS, PcKey::special(scan::LEFT)}, {1200 * MS, ESC}, {1200 * MS, X}},
       ABORT_MARK,
       ""},
      {"ESC just before the second pause ends", {{end_ns - 20 * MS, ESC}}, ABORT_MARK, ""},
      {"ESC just after it", {{end_ns + 1 * MS, ESC}}, 25, "\x1b"},
  };
  for (const Case& c : CASES) {
    const Ending ending = endAfterKeys(c.keys);
    EXPECT_EQ(ending.shotNumber, c.shotNumber) << c.when;
    EXPECT_EQ(ending.keyLeft, c.keyLeft) << c.when;
    EXPECT_EQ(ending.tones.size(), 5u) << c.when << ": the fanfare plays in any case";
  }
}

}  // namespace
}  // namespace vorkadel
