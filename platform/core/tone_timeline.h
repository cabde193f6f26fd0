#pragma once
// The timer chip and speaker: queued tones laid out back to back on the monotonic clock.
// playTone decides what goes in; a backend only renders (or logs) what is laid out here.
// The game thread alone changes it and asks about it; other threads read the published copy.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/published_tones.h"
#include "platform/core/scheduled_tone.h"
#include "platform/core/timer_chip.h"

namespace vorkadel {

inline constexpr std::int64_t TONE_TIMER_DIVISOR = 2048;  // one period = 2048 timer counts

// Nanoseconds that a number of tone-timer periods lasts (rounded to the nearest ns).
constexpr std::int64_t periodsToNs(std::int64_t periods) {
  return (periods * TONE_TIMER_DIVISOR * 1'000'000'000 + TIMER_CHIP_HZ / 2) / TIMER_CHIP_HZ;
}

class ToneTimeline {
 public:
  using Listener = std::function<void(const ScheduledTone&)>;

  // Lays the tone out right after the last one, or at now when the speaker is idle. Tones that
  // ended more than a second before now are forgotten: every renderer is long past them.
  ScheduledTone append(std::int64_t now_ns, std::int32_t freq_hz, std::int32_t periods);
  // Whole periods the sounding tone has left (a begun period counts); 0 when none sounds.
  std::int64_t periodsLeft(std::int64_t now_ns) const;
  // Tones laid out that have not started by now.
  int waitingCount(std::int64_t now_ns) const;
  // Cuts the sounding tone at now and drops the waiting ones.
  void silence(std::int64_t now_ns);
  // Tones that sound at some moment in [from_ns, to_ns), in order.
  std::vector<ScheduledTone> between(std::int64_t from_ns, std::int64_t to_ns) const;
  // Called with every tone as it is appended (the tone log).
  void setListener(Listener listener);

  // Any thread: copies the newest tones, without a lock, an allocation or a wait; false, the
  // copy as it was, while the game thread is stopped in the middle of a publication.
  bool readRecent(RecentTones& copy) const { return published_.read(copy); }

 private:
  std::vector<ScheduledTone> tones_;
  Listener listener_;
  PublishedTones published_;
};

}  // namespace vorkadel
