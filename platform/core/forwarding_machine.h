#pragma once
// A machine around another that hands every call on to it: the base of a machine that wraps
// another to change a few of its calls. The wrapped machine's video memory, keys and tones are
// the game's, so the window and the speaker show what the game did.

#include "platform/core/machine.h"

namespace vorkadel {

class ForwardingMachine : public Machine {
 public:
  explicit ForwardingMachine(Machine& inner) : inner_(inner) {
    setStartedAfterDriver(inner.startedAfterDriver());
    setLanguage(inner.language());
  }

  VideoMemory& video() override { return inner_.video(); }
  TypeAheadBuffer& typeAhead() override { return inner_.typeAhead(); }
  ToneTimeline& tones() override { return inner_.tones(); }
  VideoAdapter adapter() const override { return inner_.adapter(); }
  bool herculesDriverResident() const override { return inner_.herculesDriverResident(); }
  std::int64_t monotonicNs() override { return inner_.monotonicNs(); }
  std::int64_t timeOfDayNs() override { return inner_.timeOfDayNs(); }
  void charge(ServiceCall call) override { inner_.charge(call); }
  void keyTaken(PcKey key) override { inner_.keyTaken(key); }
  void viewerPaused(bool paused) override { inner_.viewerPaused(paused); }
  void waitUntil(std::int64_t monotonic_ns) override { inner_.waitUntil(monotonic_ns); }
  void runCountingLoop(std::int32_t limit) override { inner_.runCountingLoop(limit); }
  void waitCountedPasses(std::int32_t passes, double pass_ns) override {
    inner_.waitCountedPasses(passes, pass_ns);
  }

 private:
  Machine& inner_;
};

}  // namespace vorkadel
