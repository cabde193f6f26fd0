#pragma once
// A machine around another whose game thread holds priority where it is safe: it gives it up
// before the counting loop (the speed calibration, the game's one long computation) and takes
// it again where the thread is about to wait. Game thread, as the wrapped machine's members
// are.

#include <functional>

#include "platform/core/forwarding_machine.h"
#include "platform/core/program_runner.h"
#include "platform/core/thread_priority.h"

namespace vorkadel {

class PrioritisedMachine final : public ForwardingMachine {
 public:
  PrioritisedMachine(Machine& inner, PriorityHold& hold) : ForwardingMachine(inner), hold_(hold) {}

  void charge(ServiceCall call) override;
  void waitUntil(std::int64_t monotonic_ns) override;
  void runCountingLoop(std::int32_t limit) override;
  void waitCountedPasses(std::int32_t passes, double pass_ns) override;

 private:
  PriorityHold& hold_;
};

// Runs a start of the program (or a replay) on the machine, its thread holding priority from
// `host` where it is safe and none once it returns; no host: normal scheduling throughout.
// `answered` hears the host's first answer.
ProgramOutcome runPrioritised(Machine& machine, ThreadPriority* host,
                              const std::function<void(Scheduling)>& answered,
                              const std::function<ProgramOutcome(Machine&)>& run);

}  // namespace vorkadel
