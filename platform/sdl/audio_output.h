#pragma once
// The speaker on the sound card: SDL's audio thread renders the tone timeline a little behind
// the machine's clock. The timeline, not the device, paces the game, so without a device the
// game runs on silently at the same pace.

#include <SDL_audio.h>

#include <memory>

#include "platform/core/machine.h"
#include "platform/sdl/tone_renderer.h"

namespace vorkadel {

class AudioOutput {
 public:
  // nullptr when there is no audio device; the game is silent then.
  static std::unique_ptr<AudioOutput> open(Machine& machine, int volume);
  AudioOutput(Machine& machine, float gain) : machine_(machine), gain_(gain) {}
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

 private:
  static void SDLCALL fill(void* self, Uint8* stream, int bytes);
  void render(float* samples, int count);

  Machine& machine_;
  float gain_ = 1;
  SDL_AudioDeviceID device_ = 0;
  std::int64_t lag_ns_ = 0;
  bool aligned_ = false;
  ToneRenderer renderer_;
  // The last whole copy of the published tones, and the part of it that one call renders.
  RecentTones recent_;
  RecentTones stretch_;
};

}  // namespace vorkadel
