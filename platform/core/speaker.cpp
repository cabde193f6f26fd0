#include "platform/core/speaker.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace vorkadel {

namespace {
constexpr Extended PERIODS_PER_TICK_UNIT = 22;
// Both are 16-bit counts: the duration in whole ticks must fit, n is held at the largest.
constexpr std::int64_t MOST_TICKS = 65535;
constexpr std::int64_t MOST_UNITS = 65535;
constexpr std::int32_t LOWEST_AUDIBLE_HZ = 37;
// A tone let in later than this is heard late: the audio side renders it 25 ms behind the game.
constexpr std::int64_t LATEST_LET_IN_NS = 10'000'000;
// The moment at which the waiting rule may next let a tone in: when the first waiting tone has
// started, or when the sounding tone is down to its last period.
std::int64_t nextChange(const ToneTimeline& tones, std::int64_t now, int waiting) {
  for (const ScheduledTone& tone : tones.between(now, std::numeric_limits<std::int64_t>::max())) {
    if (waiting >= 2 && tone.start_ns > now) return tone.start_ns;
    if (waiting < 2 && tone.start_ns <= now) return tone.end_ns - periodsToNs(1);
  }
  return now + periodsToNs(1);
}

}  // namespace

std::int32_t tonePeriods(Single duration_ticks) {
  if (!(duration_ticks >= 0)) return -1;  // negative, or not a number
  if (roundHalfEven(Extended{duration_ticks}) > MOST_TICKS) return -1;
  const std::int64_t n = roundHalfEven(PERIODS_PER_TICK_UNIT * Extended{duration_ticks}).toInt64();
  const auto units = static_cast<std::int32_t>(std::min(n, MOST_UNITS));
  return units + units / 2;
}

void Speaker::playTone(std::int32_t freq_hz, Single duration_ticks) {
  const std::int32_t periods = tonePeriods(duration_ticks);
  if (periods < 0 || freq_hz < 0 || (freq_hz > 0 && freq_hz < LOWEST_AUDIBLE_HZ)) {
    return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  }
  ToneTimeline& tones = machine_.tones();
  if (duration_ticks == 0) return tones.silence(machine_.monotonicNs());
  if (periods == 0) return;
  // Waiting rule: the queue takes a tone when fewer than two wait to start and the sounding
  // tone has fewer than two periods left.
  std::optional<std::int64_t> letIn_ns;
  for (;;) {
    const std::int64_t now = machine_.monotonicNs();
    const int waiting = tones.waitingCount(now);
    const std::int64_t left = tones.periodsLeft(now);
    if (waiting < 2 && left < 2) break;
    letIn_ns = std::max(nextChange(tones, now, waiting), now + 1);
    machine_.waitUntil(*letIn_ns);
  }
  // The tone goes in at the moment the rule let it in, as the timer's interrupt took it: a game
  // thread that a busy computer woke late leaves no gap between its tones, within the audio's
  // lag behind the game.
  const std::int64_t now = machine_.monotonicNs();
  tones.append(letIn_ns ? std::clamp(*letIn_ns, now - LATEST_LET_IN_NS, now) : now, freq_hz,
               periods);
}

}  // namespace vorkadel
