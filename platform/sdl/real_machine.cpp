#include "platform/sdl/real_machine.h"

#include <SDL_events.h>

#include <chrono>
#include <thread>

#include "platform/core/counting_loop.h"
#include "platform/core/program_exit.h"
#include "platform/core/real_time.h"

namespace vorkadel {

namespace {

// A second empty poll in a row sleeps this long: short against a clock tick of 55 ms and a
// refresh of 16 ms, long enough to leave the core nearly idle.
constexpr std::chrono::microseconds IDLE_NAP{1000};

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
// loop's one poll per step follows counting work and never waits, and no value the game sees
// depends on the nap.
void RealMachine::charge(ServiceCall call) {
  if (endRequested_) throw ProgramEnd{0};
  wakeWindowIfChanged();
  const bool empty = call == ServiceCall::NoKey || call == ServiceCall::ClockUnchanged;
  if (empty && idle_) std::this_thread::sleep_for(IDLE_NAP);
  idle_ = empty;
}

void RealMachine::keyTaken(PcKey key) {
  if (trace_) trace_->keyTaken(monotonicNs(), key, video().changeCount());
}

void RealMachine::waitUntil(std::int64_t monotonic_ns) {
  wakeWindowIfChanged();
  std::this_thread::sleep_until(
      std::chrono::steady_clock::time_point(std::chrono::nanoseconds(monotonic_ns + origin_ns_)));
}

void RealMachine::runCountingLoop(std::int32_t limit) {
  idle_ = false;
  wakeWindowIfChanged();
  countUpTo(limit);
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
  return typeAhead().push(key);
}

}  // namespace vorkadel
