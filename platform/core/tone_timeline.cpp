/*
 * Keeps the tones in starting order without overlap and answers questions about a given moment
 * from that list. append and silence change the list and then publish it, which is how readers on
 * other threads learn of the change.
 */
#include "platform/core/tone_timeline.h"

#include <algorithm>

namespace vorkadel {

namespace {
constexpr std::int64_t FORGET_AFTER_NS = 1'000'000'000;
}

ScheduledTone ToneTimeline::append(std::int64_t now_ns, std::int32_t freq_hz,
                                   std::int32_t periods) {
  std::erase_if(tones_,
                [now_ns](const ScheduledTone& t) { return t.end_ns < now_ns - FORGET_AFTER_NS; });
  ScheduledTone tone;
  // With the last tone ending at 250, a call at 100 starts the new one at 250; had it ended at 80,
  // the start would be 100.
  tone.start_ns = std::max(now_ns, tones_.empty() ? now_ns : tones_.back().end_ns);
  tone.end_ns = tone.start_ns + periodsToNs(periods);
  tone.freq_hz = freq_hz;
  tone.periods = periods;
  tones_.push_back(tone);
  published_.publish(tones_);
  if (listener_) listener_(tone);
  return tone;
}

std::int64_t ToneTimeline::periodsLeft(std::int64_t now_ns) const {
  for (const ScheduledTone& tone : tones_) {
    if (tone.start_ns <= now_ns && now_ns < tone.end_ns) {
      const std::int64_t left_ns = tone.end_ns - now_ns;
      const std::int64_t period_ns = periodsToNs(1);
      // Rounds up: with a period of 1716419 ns, 1 ns left counts as one period and 1716420 ns as
      // two.
      return (left_ns + period_ns - 1) / period_ns;
    }
  }
  return 0;
}

int ToneTimeline::waitingCount(std::int64_t now_ns) const {
  return static_cast<int>(std::count_if(tones_.begin(), tones_.end(),
                                        [now_ns](const auto& t) { return t.start_ns > now_ns; }));
}

void ToneTimeline::silence(std::int64_t now_ns) {
  // With the waiting tones gone, each remaining one has started by now, so the cut below cannot
  // put an end before its start; finished tones keep their earlier end.
  std::erase_if(tones_, [now_ns](const ScheduledTone& t) { return t.start_ns > now_ns; });
  for (ScheduledTone& tone : tones_) tone.end_ns = std::min(tone.end_ns, now_ns);
  published_.publish(tones_);
}

std::vector<ScheduledTone> ToneTimeline::between(std::int64_t from_ns, std::int64_t to_ns) const {
  std::vector<ScheduledTone> result;
  for (const ScheduledTone& tone : tones_) {
    if (tone.soundsBetween(from_ns, to_ns)) result.push_back(tone);
  }
  return result;
}

void ToneTimeline::setListener(Listener listener) {
  listener_ = std::move(listener);
}

}  // namespace vorkadel
