#pragma once
// The real machine: host clocks, a real counting loop, and a game thread that gives the
// processor back while it merely waits. The window's thread fills the type-ahead buffer and
// may ask the program to end.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/core/machine.h"
#include "platform/core/nap_policy.h"
#include "platform/host/real_time.h"
#include "platform/sdl/trace.h"

namespace vorkadel {

class RealMachine : public Machine {
 public:
  // The driver's presence is examined once, when this start of the program begins.
  RealMachine(VideoAdapter adapter, bool herculesDriverResident, Trace* trace);

  VideoAdapter adapter() const override { return adapter_; }
  bool herculesDriverResident() const override { return herculesDriverResident_; }
  std::int64_t monotonicNs() override;
  std::int64_t timeOfDayNs() override;
  void charge(ServiceCall call) override;
  void keyTaken(PcKey key) override;
  void viewerPaused(bool paused) override;
  void waitUntil(std::int64_t monotonic_ns) override;
  void runCountingLoop(std::int32_t limit) override;
  void waitCountedPasses(std::int32_t passes, double pass_ns) override;

  // From any thread: the program ends with status 0 at its next key poll or clock read.
  void requestEnd();
  // From the window's thread: a key from the window; false when the type-ahead buffer was
  // full.
  bool typeKey(PcKey key);
  // From the window's thread: push an SDL event of this type when the picture next changes
  // from the one with the change count (noticed at the game's next service call).
  void wakeOnChange(std::uint64_t shownCount, std::uint32_t eventType);
  // Game thread: the naps taken so far.
  std::int64_t napsTaken() const { return napsTaken_; }

 private:
  // The waits and naps keep their lengths for as long as the game runs.
  FineSleeps fineSleeps_;
  VideoAdapter adapter_ = VideoAdapter::Cga;
  bool herculesDriverResident_ = false;
  Trace* trace_ = nullptr;
  std::int64_t origin_ns_ = 0;
  std::atomic<bool> endRequested_ = false;
  void wakeWindowIfChanged();

  std::atomic<bool> wakeArmed_ = false;
  std::atomic<std::uint64_t> wakeShownCount_ = 0;
  std::atomic<std::uint32_t> wakeEventType_ = 0;
  NapPolicy naps_;
  std::int64_t napsTaken_ = 0;
  // The game thread's nap in an empty poll, which a typed key or the program's end cuts short.
  void nap(std::chrono::microseconds length);
  void cutNap();
  std::mutex napMutex_;
  std::condition_variable napEnd_;
  bool napCut_ = false;
};

}  // namespace vorkadel
