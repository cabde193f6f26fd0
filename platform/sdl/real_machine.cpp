#include "platform/sdl/real_machine.h"

#include <SDL_events.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/counting_loop.h"
#include "platform/core/program_exit.h"
#include "platform/host/real_time.h"

namespace vorkadel {

namespace {

// A second empty poll in a row sleeps a short nap: short against a clock tick of 55 ms and a
// refresh of 16 ms. A game that has idled for a while (a menu waiting for its choice) naps
// longer, and longer still once the title's star field is surely complete. A typed key ends a
// nap at once, so only a wait on the clock notices the length: it ends at most 5 ms late.
constexpr std::chrono::microseconds SHORT_NAP{1000};
constexpr std::chrono::microseconds LONG_NAP{2000};
constexpr std::chrono::microseconds LONGEST_NAP{5000};
constexpr int CALLS_BEFORE_LONG_NAPS = 200;
constexpr int CALLS_BEFORE_LONGEST_NAPS = 1000;

std::chrono::microseconds napAfter(int idleCalls) {
  if (idleCalls > CALLS_BEFORE_LONGEST_NAPS) return LONGEST_NAP;
  return idleCalls > CALLS_BEFORE_LONG_NAPS ? LONG_NAP : SHORT_NAP;
}

}  // namespace

RealMachine::RealMachine(VideoAdapter adapter, bool herculesDriverResident, Trace* trace)
    : adapter_(adapter),
      herculesDriverResident_(herculesDriverResident),
      trace_(trace),
      origin_ns_(hostMonotonicNs()) {}

std::int64_t RealMachine::monotonicNs() {
  return hostMonotonicNs() - origin_ns_;
}

std::int64_t RealMachine::timeOfDayNs() {
  return hostTimeOfDayNs();
}

// Only a poll that finds nothing right after another call that found nothing naps: the aim
// loop's one poll per step follows its wait and never naps, and no value the game sees
// depends on the nap. A clock read with a new value goes on idling: a wait on the clock sees
// one every tick, and it should not keep the short naps for ever.
void RealMachine::charge(ServiceCall call) {
  if (endRequested_) throw ProgramEnd{0};
  wakeWindowIfChanged();
  if (call == ServiceCall::KeyTaken) {
    idleCalls_ = 0;
  } else if (call != ServiceCall::ClockRead) {
    idleCalls_ = std::min(idleCalls_ + 1, CALLS_BEFORE_LONGEST_NAPS + 1);
  }
  if (call != ServiceCall::ClockRead && idleCalls_ > 1) nap(napAfter(idleCalls_));
}

void RealMachine::nap(std::chrono::microseconds length) {
  std::unique_lock lock(napMutex_);
  napEnd_.wait_for(lock, length, [this] { return napCut_; });
  napCut_ = false;
}

void RealMachine::cutNap() {
  {
    std::lock_guard lock(napMutex_);
    napCut_ = true;
  }
  napEnd_.notify_one();
}

void RealMachine::requestEnd() {
  endRequested_ = true;
  cutNap();
}

void RealMachine::keyTaken(PcKey key) {
  if (trace_) trace_->keyTaken(monotonicNs(), key, video().changeCount());
}

void RealMachine::waitUntil(std::int64_t monotonic_ns) {
  wakeWindowIfChanged();
  hostSleepUntilNs(monotonic_ns + origin_ns_);
}

void RealMachine::runCountingLoop(std::int32_t limit) {
  idleCalls_ = 0;
  wakeWindowIfChanged();
  countUpTo(limit);
}

// The aim dot's step is the game's only counted wait, so its end is the step's trace line.
void RealMachine::waitCountedPasses(std::int32_t passes, double pass_ns) {
  idleCalls_ = 0;
  wakeWindowIfChanged();
  hostWaitCountedPasses(passes, pass_ns);
  if (trace_) trace_->aimStep(monotonicNs());
}

void RealMachine::wakeOnChange(std::uint64_t shownCount, std::uint32_t eventType) {
  wakeShownCount_ = shownCount;
  wakeEventType_ = eventType;
  wakeArmed_ = true;
}

// The window shows a change at once instead of at its next refresh tick.
void RealMachine::wakeWindowIfChanged() {
  if (!wakeArmed_.load(std::memory_order_relaxed)) return;
  if (video().changeCount() == wakeShownCount_) return;
  if (!wakeArmed_.exchange(false)) return;
  SDL_Event wake{};
  wake.type = wakeEventType_;
  SDL_PushEvent(&wake);
}

bool RealMachine::typeKey(PcKey key) {
  if (trace_) trace_->keyIn(monotonicNs(), key);
  const bool typed = typeAhead().push(key);
  cutNap();
  return typed;
}

}  // namespace vorkadel
