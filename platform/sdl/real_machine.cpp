/*
 * Runs the game's clocks, waits and keys on the host, between the game's thread and the window's.
 * charge() ends the program if asked, wakes the window on a changed picture and then may nap.
 * typeKey() and requestEnd() cut that nap short through napCut_, which napMutex_ guards.
 */
#include "platform/sdl/real_machine.h"

#include <SDL_events.h>

#include <chrono>
#include <thread>

#include "platform/core/counting_loop.h"
#include "platform/core/program_exit.h"
#include "platform/host/real_time.h"

namespace vorkadel {

RealMachine::RealMachine(VideoAdapter adapter, bool herculesDriverResident, Trace* trace)
    : adapter_(adapter),
      herculesDriverResident_(herculesDriverResident),
      trace_(trace),
      origin_ns_(hostMonotonicNs()) {}

std::int64_t RealMachine::monotonicNs() {
  // Time counts from construction, and waitUntil() adds the origin back. With an origin of 5,000
  // ns, a host reading of 7,000 is 2,000 here, and waitUntil(2,000) sleeps until 7,000 on the
  // host.
  return hostMonotonicNs() - origin_ns_;
}

std::int64_t RealMachine::timeOfDayNs() {
  return hostTimeOfDayNs();
}

// No value the game sees depends on a nap.
void RealMachine::charge(ServiceCall call) {
  if (endRequested_) throw ProgramEnd{0};
  wakeWindowIfChanged();
  const std::chrono::microseconds length = naps_.napAfter(call);
  if (length.count() > 0) nap(length);
}

void RealMachine::nap(std::chrono::microseconds length) {
  ++napsTaken_;
  std::unique_lock lock(napMutex_);
  // A cut made before the wait began still counts: the predicate is already true and the nap ends
  // at once.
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
  // Set before the nap is cut, so that the woken game thread throws at its next charge().
  endRequested_ = true;
  cutNap();
}

void RealMachine::keyTaken(PcKey key) {
  if (trace_) trace_->keyTaken(monotonicNs(), key, video().changeCount());
}

void RealMachine::viewerPaused(bool paused) {
  if (trace_) trace_->viewerPaused(monotonicNs(), paused, video().changeCount());
}

void RealMachine::waitUntil(std::int64_t monotonic_ns) {
  wakeWindowIfChanged();
  hostSleepUntilNs(monotonic_ns + origin_ns_);
}

void RealMachine::runCountingLoop(std::int32_t limit) {
  naps_.busy();
  wakeWindowIfChanged();
  countUpTo(limit);
}

// The aim dot's step is the game's only counted wait, so its end is the step's trace line.
void RealMachine::waitCountedPasses(std::int32_t passes, double pass_ns) {
  naps_.busy();
  wakeWindowIfChanged();
  hostWaitCountedPasses(passes, pass_ns);
  if (trace_) trace_->aimStep(monotonicNs());
}

void RealMachine::wakeOnChange(std::uint64_t shownCount, std::uint32_t eventType) {
  wakeShownCount_ = shownCount;
  wakeEventType_ = eventType;
  // Armed last, so that the count and type are in place once the flag is seen.
  wakeArmed_ = true;
}

// The window shows a change at once instead of at its next refresh tick.
void RealMachine::wakeWindowIfChanged() {
  if (!wakeArmed_.load(std::memory_order_relaxed)) return;
  if (video().changeCount() == wakeShownCount_) return;
  // The exchange disarms, so one arming pushes at most one event.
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
