/*
 * Renders scheduled tones to sample buffers without an audio device and judges the sound by
 * measurement: pitch from the spacing of zero crossings, loudness from peaks, clicks from the jump
 * between neighbouring samples. The renderer carries its position in time from one call to the
 * next, so the pieces of one stream must be asked for in order from the same object.
 */
#include "platform/sdl/tone_renderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/virtual_time.h"

namespace vorkadel {
namespace {

using test::MS;

// The one renderer must live across the whole loop, since each call goes on where the last one
// stopped. At 48 samples a millisecond, 400 ms is 19200 samples: 37 pieces of 512 and a last one
// of 256.
std::vector<float> renderAll(const std::vector<ScheduledTone>& tones, std::int64_t length_ns) {
  ToneRenderer renderer;
  std::vector<float> samples(static_cast<std::size_t>(length_ns * AUDIO_RATE_HZ / 1'000'000'000));
  // In pieces, as the audio device asks for them.
  for (std::size_t at = 0; at < samples.size(); at += 512) {
    const std::size_t count = std::min<std::size_t>(512, samples.size() - at);
    renderer.render(tones, std::span<float>(samples.data() + at, count), 1.0f);
  }
  return samples;
}

// Upward zero crossings, in samples (interpolated).
std::vector<double> risingCrossings(const std::vector<float>& samples) {
  std::vector<double> crossings;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // Strict on one side only, so silence (0 to 0) counts no crossing and the divisor below is
    // never zero. From -0.2 to 0.6 the crossing lies 0.2 / 0.8 = 0.25 of a sample after the first.
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      crossings.push_back(static_cast<double>(i - 1) +
                          samples[i - 1] / (samples[i - 1] - samples[i]));
    }
  }
  return crossings;
}

TEST(HeardFrequency, FollowsTheTimerDivisor) {
  EXPECT_DOUBLE_EQ(heardFrequencyHz(0), 0);
  EXPECT_NEAR(heardFrequencyHz(500), 1193180.0 / 2386, 1e-9);
  // The divisor is cut to a whole number, not rounded: 1193180 / 750 is 1590.9, which gives 1590
  // and so about 750.4 Hz.
  EXPECT_NEAR(heardFrequencyHz(750), 1193180.0 / 1590, 1e-9);
  EXPECT_NEAR(heardFrequencyHz(37), 1193180.0 / 32248, 1e-9);
}

TEST(ToneRenderer, SoundsEachToneAtItsFrequencyForItsLength) {
  for (const std::int32_t hz : {100, 300, 500, 750, 2000}) {
    const ScheduledTone tone{100 * MS, 100 * MS + periodsToNs(66), hz, 66};
    const std::vector<float> samples = renderAll({tone}, 400 * MS);
    const std::vector<double> crossings = risingCrossings(samples);
    ASSERT_GT(crossings.size(), 5u) << hz;
    // The first and last crossings are left out, as the tone's edges may shift them. Ten crossings
    // leave indexes 1 to 8, which span 7 periods, hence the size less 3.
    const double measured_hz = static_cast<double>(crossings.size() - 3) * AUDIO_RATE_HZ /
                               (crossings[crossings.size() - 2] - crossings[1]);
    EXPECT_NEAR(measured_hz, heardFrequencyHz(hz), heardFrequencyHz(hz) * 0.002) << hz;
    // Silence outside the tone, sound inside, at a comfortable peak.
    float peak = 0, outside = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const double at_ns = static_cast<double>(i) * 1e9 / AUDIO_RATE_HZ;
      const auto near = [](std::int64_t ns) { return static_cast<double>(ns); };
      const bool inside = at_ns > near(tone.start_ns + MS) && at_ns < near(tone.end_ns - MS);
      // Samples close to either edge are judged by neither test, which leaves room for the ramps
      // and for a short tail after the end.
      const bool farOut = at_ns < near(tone.start_ns - MS) || at_ns > near(tone.end_ns + 2 * MS);
      if (inside) peak = std::max(peak, std::fabs(samples[i]));
      if (farOut) outside = std::max(outside, std::fabs(samples[i]));
    }
    EXPECT_GT(peak, 0.4f) << hz;
    EXPECT_LE(peak, 0.7f) << hz;
    EXPECT_LT(outside, 0.01f) << hz;
  }
}

TEST(ToneRenderer, PausesAndInaudibleTonesAreSilent) {
  // A frequency of 0 is a pause; 30000 Hz lies above half the sample rate and would fold back as a
  // false lower tone. Both must give exact zeros.
  const std::vector<ScheduledTone> tones = {{0, 50 * MS, 0, 29}, {50 * MS, 100 * MS, 30000, 29}};
  for (const float sample : renderAll(tones, 120 * MS)) ASSERT_EQ(sample, 0.0f);
}

// Ramps start and end every tone, so no sample jumps by much, back-to-back tones included.
TEST(ToneRenderer, NeverClicks) {
  const std::int64_t length = periodsToNs(66);
  const std::vector<ScheduledTone> tones = {{10 * MS, 10 * MS + length, 500, 66},
                                            {10 * MS + length, 10 * MS + 2 * length, 300, 66}};
  const std::vector<float> samples = renderAll(tones, 300 * MS);
  float largestStep = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
  }
  // A full swing in one sample would be 1.0; the filtered edges of the wave stay well below.
  EXPECT_LT(largestStep, 0.5f);
}

// Time moves on with the samples even when there are no tones: 480 of them are 10 ms. Realigning
// sets an absolute moment and may go backwards, here from just over 10 ms to 5 ms.
TEST(ToneRenderer, RealignMovesTheStream) {
  ToneRenderer renderer(1000);
  EXPECT_EQ(renderer.nextSampleNs(), 1000);
  std::vector<float> samples(480);
  renderer.render({}, samples, 1.0f);
  EXPECT_EQ(renderer.nextSampleNs(), 1000 + 10 * MS);
  renderer.realign(5 * MS);
  EXPECT_EQ(renderer.nextSampleNs(), 5 * MS);
}

}  // namespace
}  // namespace vorkadel
