/*
 * Writes event traces to a temporary file and compares the JSON lines read back. Events are
 * written either directly or by a watcher that is shown a tone timeline at chosen clock times and
 * must report each tone's start and end once, however late or seldom it looks. Each test lets the
 * trace go out of scope before it reads the file.
 */
#include "platform/sdl/trace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace vorkadel {
namespace {

std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) all.push_back(line);
  return all;
}

class TraceTest : public ::testing::Test {
 protected:
  // The process number keeps test programs that run side by side apart. Tests within one process
  // share the path, so the file is removed after each.
  std::string path_ = (std::filesystem::temp_directory_path() /
                       ("vorkadel-trace-" + std::to_string(::getpid()) + ".jsonl"))
                          .string();
  void TearDown() override { std::remove(path_.c_str()); }
};

TEST_F(TraceTest, WritesOneObjectPerEvent) {
  {
    // The inner block destroys the trace before the file is read, so the test does not depend on
    // each event reaching the disk at once.
    const auto trace = Trace::open(path_);
    ASSERT_TRUE(trace);
    trace->keyIn(1'500'000, PcKey::plain(' '));
    // Times are cut to whole microseconds, not rounded: 2'000'999 ns is written as 2000.
    trace->keyTaken(2'000'999, PcKey::special(71), 42);
    trace->frame(3'000'000, 43);
    trace->tone(4'000'000, true, {4'000'000, 5'000'000, 500, 66});
    trace->aimStep(5'000'000);
    trace->viewerPaused(6'000'000, true, 44);
    trace->viewerPaused(7'000'000, false, 44);
  }
  const std::vector<std::string> expected = {
      R"({"t_us":1500,"ev":"key_in","key":"SPACE"})",
      R"({"t_us":2000,"ev":"key_taken","key":"HOME","fb":42})",
      R"({"t_us":3000,"ev":"frame","fb":43})",
      R"({"t_us":4000,"ev":"tone_on","hz":500,"periods":66})",
      R"({"t_us":5000,"ev":"aim_step"})",
      R"({"t_us":6000,"ev":"pause","fb":44})",
      R"({"t_us":7000,"ev":"pause_end","fb":44})",
  };
  EXPECT_EQ(lines(path_), expected);
}

TEST_F(TraceTest, WatcherReportsEachStartAndEndOnceAsTheClockPassesThem) {
  ToneTimeline tones;
  tones.append(10'000, 500, 2);  // starts at 10 us, lasts 3.43 ms
  // Asks for the same start as the first tone but is expected to wait its turn: 500 Hz must go off
  // before 300 Hz comes on.
  tones.append(10'000, 300, 2);
  const std::int64_t firstEnd = 10'000 + periodsToNs(2);
  {
    const auto trace = Trace::open(path_);
    ToneWatcher watcher;
    watcher.report(tones, 0, *trace);
    // Looks one nanosecond before the first tone's end, then at it twice; the repeated look must
    // add no line.
    watcher.report(tones, firstEnd - 1, *trace);
    watcher.report(tones, firstEnd, *trace);
    watcher.report(tones, firstEnd, *trace);
    watcher.report(tones, 100'000'000, *trace);
  }
  const std::vector<std::string> got = lines(path_);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_NE(got[0].find(R"("t_us":10,"ev":"tone_on","hz":500)"), std::string::npos) << got[0];
  EXPECT_NE(got[1].find(R"("ev":"tone_off","hz":500)"), std::string::npos) << got[1];
  EXPECT_NE(got[2].find(R"("ev":"tone_on","hz":300)"), std::string::npos) << got[2];
  EXPECT_NE(got[3].find(R"("ev":"tone_off","hz":300)"), std::string::npos) << got[3];
}

// The game thread laid the tone out at 10 us but published it only after the watcher had
// looked at 50 us: a game thread that the scheduler stopped in between.
TEST_F(TraceTest, WatcherReportsAToneThatCameAfterTheClockPassedItsStart) {
  ToneTimeline tones;
  {
    const auto trace = Trace::open(path_);
    ToneWatcher watcher;
    watcher.report(tones, 0, *trace);
    watcher.report(tones, 50'000, *trace);
    tones.append(10'000, 500, 2);
    // The start at 10 us is older than the previous look at 50 us, so a watcher that only sought
    // starts since its last look would lose this tone.
    watcher.report(tones, 60'000, *trace);
    watcher.report(tones, 100'000'000, *trace);
  }
  const std::vector<std::string> got = lines(path_);
  ASSERT_EQ(got.size(), 2u);
  // The line bears the tone's own start, 10 us, not the 60 us of the look that found it.
  EXPECT_NE(got[0].find(R"("t_us":10,"ev":"tone_on","hz":500)"), std::string::npos) << got[0];
  EXPECT_NE(got[1].find(R"("ev":"tone_off","hz":500)"), std::string::npos) << got[1];
}

// A watched replay sounds its first tones before the window first looks.
TEST_F(TraceTest, WatcherReportsTheTonesThatEndedBeforeItsFirstLook) {
  ToneTimeline tones;
  tones.append(10'000, 500, 2);
  {
    const auto trace = Trace::open(path_);
    ToneWatcher watcher;
    // A single look has to yield both lines, the start before the end.
    watcher.report(tones, 100'000'000, *trace);
  }
  const std::vector<std::string> got = lines(path_);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0].find(R"("t_us":10,"ev":"tone_on","hz":500)"), std::string::npos) << got[0];
  EXPECT_NE(got[1].find(R"("ev":"tone_off","hz":500)"), std::string::npos) << got[1];
}

// Opening makes no folders; failure shows as an empty result, which callers must test before use.
TEST(Trace, CannotOpenAFolderThatIsMissing) {
  EXPECT_FALSE(Trace::open("/nonexistent-folder/trace.jsonl"));
}

}  // namespace
}  // namespace vorkadel
