#pragma once
// When a game that merely waits gives the processor back: the one rule of every machine that
// runs in real time. A pure rule: it is told what each service call found and says how long a
// nap follows it; the machine takes the nap, cut short by a typed key.

#include <chrono>

#include "platform/core/machine.h"

namespace vorkadel {

class NapPolicy {
 public:
  // The nap that follows this call; zero for none.
  std::chrono::microseconds napAfter(ServiceCall call);
  // The counting loop or a counted wait ran: the game is busy, not idling, so the poll that
  // follows a counted wait never stretches it past its end.
  void busy() { idleCalls_ = 0; }

 private:
  // Calls in a row that found nothing to do.
  int idleCalls_ = 0;
};

}  // namespace vorkadel
