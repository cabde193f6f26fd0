#include "platform/core/speaker.h"

#include <gtest/gtest.h>

#include "platform/headless/virtual_machine.h"

namespace vorkadel {
namespace {

// n is capped at 65 535; only a duration that rounds to more than 65 535 ticks is refused.
TEST(TonePeriods, LastTwentyTwoTimesTheTicksAndAHalfMoreUpToTheCap) {
  struct Case {
    Single ticks;
    std::int32_t periods;
  };
  constexpr Case CASES[] = {{2, 66},
                            {1, 33},
                            {0.2f, 6},
                            {0.01f, 0},
                            {0.5f, 16},
                            {0, 0},
                            {65535.0f / 22, 98302},
                            {2979, 98302},
                            {65535, 98302},
                            {65535.4f, 98302},
                            {65534.5f, 98302},
                            {65535.5f, -1},
                            {65536, -1},
                            {-0.1f, -1}};
  for (const Case& c : CASES) EXPECT_EQ(tonePeriods(c.ticks), c.periods) << "ticks " << c.ticks;
}

struct SpeakerFixture : ::testing::Test {
  VirtualMachine vm;
  Errors errors;
  Speaker speaker{vm, errors};
  std::int16_t failure = 0;
};

TEST_F(SpeakerFixture, RejectsFrequenciesAndDurationsOutOfRangeWithoutSounding) {
  errors.captureInto(failure);
  const std::pair<std::int32_t, Single> BAD[] = {{30, 1}, {1, 1},    {36, 1},
                                                 {-1, 1}, {100, -1}, {100, 65536}};
  for (auto [freq, ticks] : BAD) {
    failure = 0;
    speaker.playTone(freq, ticks);
    EXPECT_EQ(failure, 5) << freq << " Hz, " << ticks << " ticks";
  }
  EXPECT_TRUE(vm.toneLog().empty());
  speaker.playTone(37, 1);
  speaker.playTone(0, 1);       // a pause
  speaker.playTone(100, 3000);  // n = 66 000, capped
  EXPECT_EQ(failure, 5);
  ASSERT_EQ(vm.toneLog().size(), 3u);
  EXPECT_EQ(vm.toneLog().back().periods, 98302);
}

TEST_F(SpeakerFixture, ATooShortDurationDoesNothingAtAll) {
  speaker.playTone(100, 0.01f);
  EXPECT_TRUE(vm.toneLog().empty());
  EXPECT_EQ(vm.monotonicNs(), 0);
}

TEST_F(SpeakerFixture, FiveTonesPlayBackToBackAndTheLastCallReturnsEarly) {
  for (int freq : {500, 300, 500, 300, 500}) speaker.playTone(freq, 2);
  const auto& log = vm.toneLog();
  ASSERT_EQ(log.size(), 5u);
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].periods, 66);
    if (i > 0) {
      EXPECT_EQ(log[i].start_ns, log[i - 1].end_ns) << "tone " << i;
    }
  }
  EXPECT_NEAR(double(log.back().end_ns) / 1e9, 5 * 66 * 2048 / 1193182.0, 1e-6);  // ~0.57 s
  // The fifth call found the third and the fourth waiting: it waited for the third to start
  // and then for it to be down to its last period.
  EXPECT_EQ(vm.monotonicNs(), log[2].end_ns - periodsToNs(1));
}

TEST_F(SpeakerFixture, WaitsWhileTheSoundingToneHasTwoPeriodsLeftOrTwoWait) {
  speaker.playTone(500, 2);  // sounds at once
  EXPECT_EQ(vm.monotonicNs(), 0);
  speaker.playTone(300, 2);  // waits for the first tone's last period
  const std::int64_t firstEnd = vm.toneLog()[0].end_ns;
  EXPECT_EQ(vm.monotonicNs(), firstEnd - periodsToNs(1));
  speaker.playTone(500, 2);  // one waiting, the sounding one in its last period: no wait
  EXPECT_EQ(vm.monotonicNs(), firstEnd - periodsToNs(1));
  speaker.playTone(300, 2);  // two waiting: waits for the second tone's last period
  EXPECT_EQ(vm.monotonicNs(), vm.toneLog()[1].end_ns - periodsToNs(1));
}

// A tone is let in only once the sounding one is down to its last period: a call made with
// two periods or a moment more left waits for that, one made later goes in at once.
TEST(SpeakerWaitingRule, LetsATuneInAtTheSoundingTonesLastPeriod) {
  const std::int64_t period_ns = periodsToNs(1);
  struct Case {
    std::int64_t left_ns;  // of the sounding tone when the call is made
    bool waits;
  };
  const Case CASES[] = {{3 * period_ns, true},
                        {2 * period_ns, true},
                        {period_ns + 1, true},
                        {period_ns, false},
                        {1, false}};
  for (const Case& c : CASES) {
    VirtualMachine vm;
    Errors errors;
    Speaker speaker{vm, errors};
    speaker.playTone(440, 0.2f);  // 6 periods, at once
    const std::int64_t end_ns = vm.toneLog().front().end_ns;
    vm.advance(end_ns - c.left_ns);
    const std::int64_t called_ns = vm.monotonicNs();
    speaker.playTone(220, 0.2f);
    const std::int64_t returned_ns = c.waits ? end_ns - period_ns : called_ns;
    EXPECT_EQ(vm.monotonicNs(), returned_ns) << c.left_ns << " ns left";
    EXPECT_EQ(vm.toneLog().back().start_ns, end_ns) << c.left_ns << " ns left";
  }
}

TEST_F(SpeakerFixture, ZeroDurationSilencesAndDropsTheQueue) {
  for (int i = 0; i < 3; ++i) speaker.playTone(440, 2);
  const std::int64_t now = vm.monotonicNs();
  speaker.playTone(440, 0);
  EXPECT_EQ(vm.tones().periodsLeft(now), 0);
  EXPECT_EQ(vm.tones().waitingCount(now), 0);
  speaker.playTone(220, 1);
  EXPECT_EQ(vm.toneLog().back().start_ns, now);
}

// A game thread that the computer wakes a little late from every wait.
class LateWakingMachine : public VirtualMachine {
 public:
  explicit LateWakingMachine(std::int64_t late_ns) : late_ns_(late_ns) {}
  void waitUntil(std::int64_t monotonic_ns) override {
    VirtualMachine::waitUntil(monotonic_ns + late_ns_);
  }

 private:
  std::int64_t late_ns_;
};

TEST(Speaker, TonesLieBackToBackWhenTheGameWakesLateAndFollowItWhenVeryLate) {
  struct Case {
    std::int64_t late_ns;
    std::int64_t gap_ns;
  };
  // Two and five periods of 1.7 ms late; then later than the audio's lag, which is heard late.
  constexpr Case CASES[] = {{0, 0}, {3'500'000, 0}, {9'000'000, 0}, {30'000'000, 18'300'000}};
  for (const Case& c : CASES) {
    LateWakingMachine machine(c.late_ns);
    Errors errors;
    Speaker speaker(machine, errors);
    for (const std::int32_t hz : {500, 300, 500}) speaker.playTone(hz, 2);
    const std::vector<ScheduledTone> tones = machine.tones().between(0, INT64_MAX);
    ASSERT_EQ(tones.size(), 3u);
    for (std::size_t i = 1; i < tones.size(); ++i) {
      const std::int64_t gap = tones[i].start_ns - tones[i - 1].end_ns;
      EXPECT_NEAR(static_cast<double>(gap), static_cast<double>(c.gap_ns), 500'000)
          << c.late_ns << " ns late, tone " << i;
    }
  }
}

}  // namespace
}  // namespace vorkadel
