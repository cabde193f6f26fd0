#pragma once
// A machine around another that records every answer the game gets from it which can differ
// from run to run: the monotonic clock's readings, the time of day's ticks, which poll handed
// which key, and the end a closed window brings; and, read off the screen at every service
// call, the outcomes the player saw (ShownOutcomes). The wrapped machine's video memory, keys
// and tones are the game's, so the window and the speaker work as without it. Game thread,
// monotonicNs() included (the window and the audio read the wrapped machine's clock), except
// the hardware accessors, which are those of the wrapped machine.

#include <cstdint>

#include "platform/core/machine.h"
#include "platform/replay/replay_recorder.h"
#include "platform/replay/shown_outcomes.h"

namespace vorkadel {

class RecordingMachine final : public Machine {
 public:
  // Records the beginning of a start of the program on the machine as it is now; `shown` may
  // be null (no outcomes are read).
  RecordingMachine(Machine& inner, ReplayRecorder& recorder, ShownOutcomes* shown);

  VideoMemory& video() override { return inner_.video(); }
  TypeAheadBuffer& typeAhead() override { return inner_.typeAhead(); }
  ToneTimeline& tones() override { return inner_.tones(); }
  VideoAdapter adapter() const override { return inner_.adapter(); }
  bool herculesDriverResident() const override { return inner_.herculesDriverResident(); }

  std::int64_t monotonicNs() override;
  std::int64_t timeOfDayNs() override;
  void charge(ServiceCall call) override;
  void keyTaken(PcKey key) override;
  void waitUntil(std::int64_t monotonic_ns) override { inner_.waitUntil(monotonic_ns); }
  void runCountingLoop(std::int32_t limit) override { inner_.runCountingLoop(limit); }
  void waitCountedPasses(std::int32_t passes, double pass_ns) override {
    inner_.waitCountedPasses(passes, pass_ns);
  }

  // The start has ended (the runner's outcome): the recording of this start is complete.
  void stop(bool restart, int status) { recorder_.stop(restart, status, calls_); }

 private:
  void lookAtScreen();

  Machine& inner_;
  ReplayRecorder& recorder_;
  ShownOutcomes* shown_ = nullptr;
  std::uint64_t calls_ = 0;
  std::uint64_t polls_ = 0;
  std::uint64_t takingPoll_ = 0;
  // A key is given its moment at the end of the poll before the one that took it: there the
  // replay puts it into the buffer, so waiting for that moment keeps the replay at the run's
  // pace instead of a step behind it.
  std::int64_t pollEnd_ns_ = 0;
  std::int64_t keyMoment_ns_ = 0;
  std::uint64_t lookedAtChange_ = ~std::uint64_t{0};
};

// Reads the outcome off the screen when the screen has changed since the last look.
std::optional<ShownOutcome> lookForOutcome(ShownOutcomes* shown, VideoMemory& video,
                                           Language language, std::uint64_t& lookedAtChange);

}  // namespace vorkadel
