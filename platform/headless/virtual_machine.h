#pragma once
// The virtual machine: a PC whose clock moves only by the modelled cost of the calls the game
// makes, with keys scripted at virtual times, timed actions (snapshots) and a log of every
// tone. Runs are identical bit for bit.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/machine.h"

namespace vorkadel {

inline constexpr std::int64_t NS_PER_SECOND = 1'000'000'000;

// The virtual clock stops here, some 146 years on, so that no sum of costs overflows whatever
// the program is answered (a replay's calibration can make every counted wait 2^31 passes).
inline constexpr std::int64_t VIRTUAL_CLOCK_END_NS = std::int64_t{1} << 62;

// What each call costs on the virtual clock.
struct VirtualCosts {
  std::int64_t keyTaken_ns = 100'000;    // pollKey that hands over a key: 0.1 ms
  std::int64_t noKey_ns = 1'000'000;     // pollKey that finds the buffer empty: 1 ms
  std::int64_t clockRead_ns = 100'000;   // clockSeconds: 0.1 ms
  std::int64_t countingStep_ns = 1'000;  // one pass of the counting loop: 1 us
};

struct VirtualMachineSettings {
  VideoAdapter adapter = VideoAdapter::Cga;
  bool herculesDriverResident = false;
  Language language = Language::Dutch;
  std::int64_t startTimeOfDay_ns = 12 * 3600 * NS_PER_SECOND;  // 12:00:00
  VirtualCosts costs;
};

// Thrown when the virtual clock reaches the deadline.
struct VirtualTimeUp {};

class VirtualMachine : public Machine {
 public:
  explicit VirtualMachine(VirtualMachineSettings settings = {});

  VideoAdapter adapter() const override { return settings_.adapter; }
  bool herculesDriverResident() const override { return settings_.herculesDriverResident; }
  std::int64_t monotonicNs() override { return now_ns_; }
  std::int64_t timeOfDayNs() override;
  void charge(ServiceCall call) override;
  void waitUntil(std::int64_t monotonic_ns) override;
  void runCountingLoop(std::int32_t limit) override;
  // Costs what counting the passes costs, whatever the calibrated pace.
  void waitCountedPasses(std::int32_t passes, double pass_ns) override;

  // Re-examined at a fresh start of the program (after the driver has run).
  void setHerculesDriverResident(bool resident) { settings_.herculesDriverResident = resident; }

  // The key enters the type-ahead buffer when the virtual clock reaches the moment (keys at
  // the same moment keep their order); a key due already enters at once.
  void scheduleKey(std::int64_t at_ns, PcKey key);
  // Several keys typed one after another at the moment.
  void scheduleKeys(std::int64_t at_ns, std::initializer_list<PcKey> keys);
  // The action runs when the virtual clock reaches the moment (snapshots, text dumps).
  void scheduleAction(std::int64_t at_ns, std::function<void()> action);
  // The clock stops at the moment and throws VirtualTimeUp; no deadline by default.
  void setDeadline(std::int64_t at_ns) { deadline_ns_ = at_ns; }

  // Every tone as it was queued: start, frequency (0 a pause), periods.
  const std::vector<ScheduledTone>& toneLog() const { return toneLog_; }

  // Moves the clock forward by the duration (at least to deliver what is due), up to its end.
  void advance(std::int64_t duration_ns);

 private:
  struct Event {
    bool isKey = false;
    PcKey key;
    std::function<void()> action;
  };
  void advanceTo(std::int64_t target_ns);
  void deliverDue();

  VirtualMachineSettings settings_;
  std::int64_t now_ns_ = 0;
  std::int64_t deadline_ns_ = -1;
  std::multimap<std::int64_t, Event> events_;
  std::vector<ScheduledTone> toneLog_;
};

}  // namespace vorkadel
