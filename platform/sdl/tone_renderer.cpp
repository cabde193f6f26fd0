/*
 * Computes each sample from its own number, which together with origin_ns_ gives its moment, and
 * from that each tone's ramps and place in its cycle. A tone can therefore run over several render
 * calls without a seam. The sum of the tones passes a low-pass filter whose state also carries
 * over between calls.
 */
#include "platform/sdl/tone_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/timer_chip.h"

namespace vorkadel {

namespace {

constexpr auto DIVISOR_NUMERATOR = static_cast<double>(SPEAKER_DIVISOR_NUMERATOR);
constexpr double NS_PER_SECOND_D = 1e9;
// Above this the speaker is out of hearing; the game's pauses drive it far above.
constexpr double HIGHEST_AUDIBLE_HZ = 20'000;
// Ramps of 1 ms, centred on each edge, so that a tone still measures its full length.
constexpr double RAMP_SAMPLES = AUDIO_RATE_HZ / 1000.0;
constexpr double PEAK = 0.5;
constexpr double LOW_PASS_HZ = 5'000;
const double LOW_PASS_STEP = 1 - std::exp(-2 * std::numbers::pi * LOW_PASS_HZ / AUDIO_RATE_HZ);

// The correction that rounds off a step of the square wave (polynomial band-limited step).
double stepCorrection(double phase, double step) {
  // Both arguments are in cycles, step being the length of one sample. At phase 0 the correction
  // is -1, which brings the wave to 0, midway in its jump from -1 to 1. The two branches stay
  // apart while step is below a half; the highest audible tone gives about 0.42.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

double squareWave(double phase, double step) {
  const double shifted = std::fmod(phase + 0.5, 1.0);
  const double naive = phase < 0.5 ? 1.0 : -1.0;
  return naive + stepCorrection(phase, step) - stepCorrection(shifted, step);
}

double ramp(double samplesPastEdge) {
  const double x = std::clamp(samplesPastEdge / RAMP_SAMPLES + 0.5, 0.0, 1.0);
  return x * x * (3 - 2 * x);
}

}  // namespace

double heardFrequencyHz(std::int32_t freq_hz) {
  if (freq_hz <= 0) return 0;
  // For 1000 Hz the divisor is 1193 and the result about 1000.15 Hz. The lower bound of 1 prevents
  // a division by zero for frequencies above the numerator.
  const double divisor = std::max(1.0, std::floor(DIVISOR_NUMERATOR / freq_hz));
  return DIVISOR_NUMERATOR / divisor;
}

std::int64_t ToneRenderer::nextSampleNs() const {
  return origin_ns_ + static_cast<std::int64_t>(std::llround(static_cast<double>(next_sample_) *
                                                             NS_PER_SECOND_D / AUDIO_RATE_HZ));
}

void ToneRenderer::realign(std::int64_t next_sample_ns) {
  origin_ns_ += next_sample_ns - nextSampleNs();
}

double ToneRenderer::sampleAt(std::span<const ScheduledTone> tones, std::int64_t n) const {
  double sum = 0;
  for (const ScheduledTone& tone : tones) {
    const double hz = heardFrequencyHz(tone.freq_hz);
    // The heard frequency counts, not the one asked for: 20000 Hz gives divisor 59, about 20223
    // Hz, and is dropped.
    if (hz <= 0 || hz > HIGHEST_AUDIBLE_HZ) continue;
    const double start =
        static_cast<double>(tone.start_ns - origin_ns_) * (AUDIO_RATE_HZ / NS_PER_SECOND_D);
    const double end =
        static_cast<double>(tone.end_ns - origin_ns_) * (AUDIO_RATE_HZ / NS_PER_SECOND_D);
    const double past = static_cast<double>(n) - start;
    const double envelope = ramp(past) * ramp(end - static_cast<double>(n));
    if (envelope <= 0) continue;
    const double step = hz / AUDIO_RATE_HZ;
    const double cycles = past * step;
    // Subtracting the floor also gives a valid phase before the start, where the ramp already
    // sounds and past is negative.
    sum += envelope * squareWave(cycles - std::floor(cycles), step);
  }
  return sum;
}

void ToneRenderer::render(std::span<const ScheduledTone> tones, std::span<float> out, float gain) {
  for (float& sample : out) {
    lowPass_ += LOW_PASS_STEP * (sampleAt(tones, next_sample_) - lowPass_);
    sample = static_cast<float>(lowPass_ * PEAK * gain);
    ++next_sample_;
  }
}

}  // namespace vorkadel
