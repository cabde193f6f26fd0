#pragma once
// A machine around another whose game thread holds priority where it is safe: it gives it up
// before the counting loop (the speed calibration, the game's one long computation) and takes
// it again where the thread is about to wait. The wrapped machine's video memory, keys and
// tones are the game's. Game thread, as the wrapped machine's members are.

#include <functional>

#include "platform/core/machine.h"
#include "platform/core/program_runner.h"
#include "platform/core/thread_priority.h"

namespace vorkadel {

class PrioritisedMachine final : public Machine {
 public:
  PrioritisedMachine(Machine& inner, PriorityHold& hold);

  VideoMemory& video() override { return inner_.video(); }
  TypeAheadBuffer& typeAhead() override { return inner_.typeAhead(); }
  ToneTimeline& tones() override { return inner_.tones(); }
  VideoAdapter adapter() const override { return inner_.adapter(); }
  bool herculesDriverResident() const override { return inner_.herculesDriverResident(); }

  std::int64_t monotonicNs() override { return inner_.monotonicNs(); }
  std::int64_t timeOfDayNs() override { return inner_.timeOfDayNs(); }
  void charge(ServiceCall call) override;
  void keyTaken(PcKey key) override { inner_.keyTaken(key); }
  void viewerPaused(bool paused) override { inner_.viewerPaused(paused); }
  void waitUntil(std::int64_t monotonic_ns) override;
  void runCountingLoop(std::int32_t limit) override;
  void waitCountedPasses(std::int32_t passes, double pass_ns) override;

 private:
  Machine& inner_;
  PriorityHold& hold_;
};

// Runs a start of the program (or a replay) on the machine, its thread holding priority from
// `host` where it is safe and none once it returns; no host: normal scheduling throughout.
// `answered` hears the host's first answer.
ProgramOutcome runPrioritised(Machine& machine, ThreadPriority* host,
                              const std::function<void(Scheduling)>& answered,
                              const std::function<ProgramOutcome(Machine&)>& run);

}  // namespace vorkadel
