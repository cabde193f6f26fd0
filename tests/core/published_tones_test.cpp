/*
 * Checks how tones laid out by one thread are handed to a reader on another. A timeline publishes
 * its newest tones after appends and after silencing, and the reader copies them into a
 * RecentTones of its own. A copy must hold whole tones in order, and a reader must never wait for
 * a writer that is halfway through. In that case the read reports false and the earlier copy stays
 * valid.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/tone_timeline.h"

namespace vorkadel {
namespace {

std::vector<ScheduledTone> recentOf(const ToneTimeline& timeline) {
  auto copy = std::make_unique<RecentTones>();
  timeline.readRecent(*copy);
  // Copies the tones out, since the view points into a buffer that is freed on return.
  return {copy->view().begin(), copy->view().end()};
}

bool sameTones(const std::vector<ScheduledTone>& a, const std::vector<ScheduledTone>& b) {
  // With both ends given, std::equal also reports lists of different length as unequal.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.start_ns == y.start_ns && x.end_ns == y.end_ns && x.freq_hz == y.freq_hz &&
           x.periods == y.periods;
  });
}

TEST(ScheduledTone, SoundsInAHalfOpenStretch) {
  const ScheduledTone tone{10, 20, 500, 1};
  struct Case {
    std::int64_t from_ns, to_ns;
    bool sounds;
  };
  // The tone covers 10 up to but not including 20: a stretch ending at 10 or starting at 20 misses
  // it, while 0..11 and 19..20 each share one nanosecond with it.
  constexpr Case CASES[] = {{0, 10, false},  {0, 11, true},  {19, 20, true},
                            {20, 30, false}, {12, 14, true}, {0, 100, true}};
  for (const Case& c : CASES) {
    EXPECT_EQ(tone.soundsBetween(c.from_ns, c.to_ns), c.sounds) << c.from_ns << ".." << c.to_ns;
  }
}

TEST(PublishedTones, FollowAppendsAndSilence) {
  ToneTimeline timeline;
  EXPECT_TRUE(recentOf(timeline).empty());
  for (const std::int32_t hz : {500, 300, 750}) timeline.append(0, hz, 66);
  const std::int64_t everything = periodsToNs(1000);
  EXPECT_TRUE(sameTones(recentOf(timeline), timeline.between(0, everything)));

  // Inside the second tone: it is cut there and the third one is dropped.
  const std::int64_t cut_ns = periodsToNs(100);
  // The tones cover periods 0 to 66, 66 to 132 and 132 to 198, so a cut at 100 shortens the second
  // and removes the third.
  timeline.silence(cut_ns);
  const std::vector<ScheduledTone> recent = recentOf(timeline);
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[1].end_ns, cut_ns);
  EXPECT_TRUE(sameTones(recent, timeline.between(0, everything)));
}

TEST(PublishedTones, KeepTheNewestOldestFirst) {
  ToneTimeline timeline;
  const std::int32_t appended = 200;
  for (std::int32_t i = 1; i <= appended; ++i) timeline.append(0, 1000 + i, 1);
  const std::vector<ScheduledTone> recent = recentOf(timeline);
  ASSERT_EQ(recent.size(), RecentTones::CAPACITY);
  // Tones are numbered from 1 to 200 and the last CAPACITY of them remain, so the oldest one kept
  // is number 200 - CAPACITY + 1.
  EXPECT_EQ(recent.front().freq_hz, 1000 + appended - std::int32_t{RecentTones::CAPACITY} + 1);
  EXPECT_EQ(recent.back().freq_hz, 1000 + appended);
}

// Every tone a reader copies while the game thread lays tones out is whole: its fields belong
// together, and the tones lie back to back in order.
TEST(PublishedTones, AReaderNeverSeesAHalfWrittenTone) {
  ToneTimeline timeline;
  std::atomic<bool> done = false;
  std::thread writer([&] {
    for (std::int32_t periods = 1; periods <= 3000; ++periods) {
      // The frequency is always 100 more than the periods, so fields mixed from two different
      // tones give themselves away. Each append asks for time 0 and therefore lands directly
      // behind the tone before it.
      timeline.append(0, 100 + periods, periods);
    }
    done = true;
  });
  auto copy = std::make_unique<RecentTones>();
  // Torn tones are counted and judged after the join: leaving the test early with the writer still
  // joinable would terminate the program.
  std::int64_t torn = 0;
  while (!done) {
    timeline.readRecent(*copy);
    const std::span<const ScheduledTone> tones = copy->view();
    for (std::size_t i = 0; i < tones.size(); ++i) {
      const ScheduledTone& tone = tones[i];
      // The first tone of a copy has no predecessor to touch, as older ones may have dropped out.
      const bool whole = tone.freq_hz == 100 + tone.periods &&
                         tone.end_ns - tone.start_ns == periodsToNs(tone.periods) &&
                         (i == 0 || tones[i - 1].end_ns == tone.start_ns);
      if (!whole) ++torn;
    }
  }
  writer.join();
  EXPECT_EQ(torn, 0);
}

// A game thread that the scheduler stopped in the middle of a publication.
class StuckPublisher : public PublishedTones {
 public:
  // Splits a publication into its two halves so that the test can read between them on a single
  // thread.
  void stopMidway() { beginPublication(); }
  void goOn() { endPublication(); }
};

TEST(PublishedTones, AWriterStuckMidwayDoesNotHoldTheReaderUp) {
  StuckPublisher published;
  const ScheduledTone first[] = {{0, 100, 500, 1}, {100, 200, 300, 1}};
  published.publish(first);
  auto copy = std::make_unique<RecentTones>();
  ASSERT_TRUE(published.read(*copy));

  // Returns, and keeps the last whole copy.
  published.stopMidway();
  EXPECT_FALSE(published.read(*copy));
  EXPECT_TRUE(sameTones({copy->view().begin(), copy->view().end()}, {first[0], first[1]}));

  published.goOn();
  // A publication replaces the one before it, so the copy then holds this tone alone.
  const ScheduledTone second[] = {{200, 300, 750, 1}};
  published.publish(second);
  EXPECT_TRUE(published.read(*copy));
  EXPECT_TRUE(sameTones({copy->view().begin(), copy->view().end()}, {second[0]}));
}

}  // namespace
}  // namespace vorkadel
