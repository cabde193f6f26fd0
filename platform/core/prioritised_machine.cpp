#include "platform/core/prioritised_machine.h"

namespace vorkadel {

// A call that found nothing to do may nap: the thread blocks there. Taking priority is asked of
// the host once; after that this is a test of a flag.
void PrioritisedMachine::charge(ServiceCall call) {
  if (call == ServiceCall::NoKey || call == ServiceCall::ClockUnchanged) hold_.waiting();
  ForwardingMachine::charge(call);
}

void PrioritisedMachine::waitUntil(std::int64_t monotonic_ns) {
  hold_.waiting();
  ForwardingMachine::waitUntil(monotonic_ns);
}

void PrioritisedMachine::runCountingLoop(std::int32_t limit) {
  hold_.computing();
  ForwardingMachine::runCountingLoop(limit);
}

// The counted wait sleeps for all but its last half millisecond.
void PrioritisedMachine::waitCountedPasses(std::int32_t passes, double pass_ns) {
  hold_.waiting();
  ForwardingMachine::waitCountedPasses(passes, pass_ns);
}

ProgramOutcome runPrioritised(Machine& machine, ThreadPriority* host,
                              const std::function<void(Scheduling)>& answered,
                              const std::function<ProgramOutcome(Machine&)>& run) {
  PriorityHold hold(host, answered);
  PrioritisedMachine prioritised(machine, hold);
  return run(prioritised);
}

}  // namespace vorkadel
