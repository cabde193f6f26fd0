#pragma once
// A machine that runs in real time and really counts, without window or sound: what the
// calibration meets on this computer.

#include "platform/core/counting_loop.h"
#include "platform/core/machine.h"
#include "platform/host/real_time.h"

namespace vorkadel {

class RealTimeMachine : public Machine {
 public:
  VideoAdapter adapter() const override { return VideoAdapter::Cga; }
  bool herculesDriverResident() const override { return false; }
  std::int64_t monotonicNs() override { return hostMonotonicNs(); }
  std::int64_t timeOfDayNs() override { return hostTimeOfDayNs(); }
  void charge(ServiceCall /*call*/) override {}
  void waitUntil(std::int64_t monotonic_ns) override {
    while (hostMonotonicNs() < monotonic_ns) {
    }
  }
  void runCountingLoop(std::int32_t limit) override { countUpTo(limit); }
  void waitCountedPasses(std::int32_t passes, double pass_ns) override {
    hostWaitCountedPasses(passes, pass_ns);
  }

 private:
  // The counted wait sleeps as it does in the game.
  FineSleeps fineSleeps_;
};

}  // namespace vorkadel
