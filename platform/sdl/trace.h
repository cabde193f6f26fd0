#pragma once
// The timing trace: one JSON object a line, "t_us" the microseconds since the machine started
// (every moment passed in is on the machine's monotonic clock). Off unless a file is named.

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/pc_key.h"
#include "platform/core/thread_priority.h"
#include "platform/core/tone_timeline.h"

namespace vorkadel {

class Trace {
 public:
  Trace() = default;
  // Opens the file for writing; nullptr when it can't be created.
  static std::unique_ptr<Trace> open(const std::string& path);

  void start(std::int64_t now_ns, std::int64_t unix_us);
  void keyIn(std::int64_t now_ns, PcKey key);
  void keyTaken(std::int64_t now_ns, PcKey key, std::uint64_t fb);
  void frame(std::int64_t now_ns, std::uint64_t fb);
  // A replay's viewer paused it or let it go on; fb the video memory's changes then.
  void viewerPaused(std::int64_t now_ns, bool paused, std::uint64_t fb);
  void aimStep(std::int64_t now_ns);
  // What the host granted when the game thread first asked for priority.
  void priority(std::int64_t now_ns, Scheduling granted);
  void tone(std::int64_t at_ns, bool on, const ScheduledTone& tone);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  void line(std::int64_t at_ns, const std::string& fields);

  std::mutex mutex_;
  std::unique_ptr<std::FILE, FileCloser> file_;
};

// Reports the timeline's tone starts and ends as the clock passes them.
class ToneWatcher {
 public:
  // Every start and end up to now that is later than the last one reported, so that a tone
  // the game thread published only after the clock had passed its start is reported too, and
  // so are the tones that ended before the first call (a replay being watched sounds its first
  // ones before the window's first look). Any thread: it reads the tones the game published.
  void report(const ToneTimeline& tones, std::int64_t now_ns, Trace& trace);

 private:
  struct Reported {
    std::int64_t start_ns = std::numeric_limits<std::int64_t>::min();
    std::int64_t end_ns = std::numeric_limits<std::int64_t>::min();
  };
  Reported reported_;
  RecentTones recent_;
};

}  // namespace vorkadel
