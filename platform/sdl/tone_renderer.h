#pragma once
// The PC speaker as heard: the tone timeline rendered into 32-bit float samples. A square wave
// at the frequency the timer's divisor gives, band-limited so that high tones do not alias,
// with short ramps at every start and end and a gentle low-pass like a small speaker's.

#include <cstdint>
#include <span>

#include "platform/core/tone_timeline.h"

namespace vorkadel {

inline constexpr int AUDIO_RATE_HZ = 48'000;

// The frequency the speaker really makes: the timer's divisor is 1 193 180 / f rounded down.
double heardFrequencyHz(std::int32_t freq_hz);

class ToneRenderer {
 public:
  // Sample n of the output stream sounds at origin_ns + n / AUDIO_RATE_HZ seconds.
  explicit ToneRenderer(std::int64_t origin_ns = 0) : origin_ns_(origin_ns) {}

  // Renders the next out.size() samples from the tones (those of that stretch, in any order);
  // gain 1 gives a peak of about half full scale.
  void render(std::span<const ScheduledTone> tones, std::span<float> out, float gain);

  // The moment of the next sample to render.
  std::int64_t nextSampleNs() const;
  // Moves the stream so that the next sample sounds at the moment (the device's clock has
  // drifted from the machine's); meant for a stretch of silence.
  void realign(std::int64_t next_sample_ns);

 private:
  double sampleAt(std::span<const ScheduledTone> tones, std::int64_t n) const;

  std::int64_t origin_ns_ = 0;
  std::int64_t next_sample_ = 0;
  double lowPass_ = 0;
};

}  // namespace vorkadel
