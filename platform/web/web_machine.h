#pragma once
// The browser machine: the page's clocks, a real counting loop, and a game that gives the page
// its turn (pictures, keys, sound) whenever it merely waits. The game runs on the page's only
// thread; every wait yields to the browser through Asyncify and resumes where it stood.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/machine.h"
#include "platform/core/nap_policy.h"

namespace vorkadel {

class WebMachine : public Machine {
 public:
  explicit WebMachine(VideoAdapter adapter);

  VideoAdapter adapter() const override { return adapter_; }
  bool herculesDriverResident() const override { return herculesDriverResident_; }
  std::int64_t monotonicNs() override;
  std::int64_t timeOfDayNs() override;
  void charge(ServiceCall call) override;
  void keyTaken(PcKey key) override;
  void waitUntil(std::int64_t monotonic_ns) override;
  void runCountingLoop(std::int32_t limit) override;
  void waitCountedPasses(std::int32_t passes, double pass_ns) override;

  // Counts until the browser has compiled the counting loop into its fastest code, which it
  // does only once the loop has run for a while; a calibration before that would time code
  // that is later replaced by code several times as fast.
  void warmUpCountingLoop();
  // Examined afresh at every start of the program (the driver may have run meanwhile).
  void setHerculesDriverResident(bool resident) { herculesDriverResident_ = resident; }
  // A key from the page; false when the type-ahead buffer was full.
  bool typeKey(PcKey key);
  // Called just before every turn the game gives the page: the only moments at which the page
  // can show anything.
  void setBeforePageTurn(std::function<void()> beforeTurn) {
    beforePageTurn_ = std::move(beforeTurn);
  }

 private:
  // Sleeps to just before the moment, giving the page its turns, and spins the rest.
  void sleepUntil(std::int64_t monotonic_ns);
  // Sleeps to about the moment on the page's timers, never past it by their habit.
  void sleepOnTimers(std::int64_t monotonic_ns);
  // Runs what comes before every turn; each turn below follows one.
  void beforePageTurn();
  void givePageTurn(double ms, bool endedByKey);
  // A length as the page's sleeps can end: to the nearest grain, in milliseconds; 0 for none.
  double timerMs(std::int64_t length_ns) const;
  // Gives the page its turn when the game has kept it for longer than a frame.
  void yieldIfOverdue();

  VideoAdapter adapter_ = VideoAdapter::Cga;
  bool herculesDriverResident_ = false;
  NapPolicy naps_;
  std::int64_t lastYield_ns_ = 0;
  // Where the current run of naps ends by the rule; none while the game is not idling.
  std::optional<std::int64_t> napsEnd_ns_;
  // How finely the page's sleeps end.
  std::int64_t timerGrain_ns_;
  // How late the page's timers fired lately.
  std::int64_t timerLate_ns_ = 0;
  std::function<void()> beforePageTurn_;
};

}  // namespace vorkadel
