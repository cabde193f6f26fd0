#include "platform/sdl/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <span>

#include "platform/settings/machine_settings.h"

namespace vorkadel {

namespace {

// 10 ms: a whole number of milliseconds, which the devices that pace by a timer keep exactly.
constexpr int BUFFER_SAMPLES = 480;
constexpr std::int64_t NS_PER_SECOND_I = 1'000'000'000;
// Tones are rendered this much later than the machine laid them out, beyond two buffers.
constexpr std::int64_t EXTRA_LAG_NS = 5'000'000;
// The device's clock may drift from the machine's; the stream is moved back in line during
// silence when it is this far off, and at once when it is hopelessly behind.
constexpr std::int64_t DRIFT_NS = 30'000'000;
constexpr std::int64_t LOST_NS = 500'000'000;
constexpr std::int64_t RAMP_MARGIN_NS = 1'000'000;

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(Machine& machine, int volume) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  auto output = std::make_unique<AudioOutput>(machine, static_cast<float>(volume) / MAX_VOLUME);
  SDL_AudioSpec wanted{};
  wanted.freq = AUDIO_RATE_HZ;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = BUFFER_SAMPLES;
  wanted.callback = &AudioOutput::fill;
  wanted.userdata = output.get();
  SDL_AudioSpec obtained{};
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (output->device_ == 0) return nullptr;
  output->lag_ns_ =
      2 * std::int64_t{obtained.samples} * NS_PER_SECOND_I / AUDIO_RATE_HZ + EXTRA_LAG_NS;
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SDLCALL AudioOutput::fill(void* self, Uint8* stream, int bytes) {
  static_cast<AudioOutput*>(self)->render(reinterpret_cast<float*>(stream),
                                          bytes / static_cast<int>(sizeof(float)));
}

// The device's thread: the timeline is read through its published copy, into buffers kept
// from call to call, so the callback neither waits on the game nor allocates. Should the game
// thread be stopped in the middle of a publication, the last whole copy serves again.
void AudioOutput::render(float* samples, int count) {
  machine_.tones().readRecent(recent_);
  const std::int64_t wanted_ns = machine_.monotonicNs() - lag_ns_;
  const std::int64_t next_ns = renderer_.nextSampleNs();
  const bool silent = !recent_.anyBetween(std::min(next_ns, wanted_ns) - RAMP_MARGIN_NS,
                                          std::max(next_ns, wanted_ns) + RAMP_MARGIN_NS);
  const std::int64_t off_ns = std::llabs(next_ns - wanted_ns);
  if (!aligned_ || off_ns > LOST_NS || (off_ns > DRIFT_NS && silent)) {
    renderer_.realign(wanted_ns);
    aligned_ = true;
  }
  const std::int64_t from_ns = renderer_.nextSampleNs() - RAMP_MARGIN_NS;
  const std::int64_t to_ns =
      renderer_.nextSampleNs() + count * NS_PER_SECOND_I / AUDIO_RATE_HZ + RAMP_MARGIN_NS;
  stretch_ = recent_;
  stretch_.keepBetween(from_ns, to_ns);
  renderer_.render(stretch_.view(), std::span<float>(samples, static_cast<std::size_t>(count)),
                   gain_);
}

}  // namespace vorkadel
