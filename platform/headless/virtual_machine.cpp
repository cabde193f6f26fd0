/*
 * Runs a simulated clock and the events pinned to it. Charges, waits and counting loops all end in
 * advanceTo, which steps the clock from one queued event to the next and has deliverDue push keys
 * into the type-ahead buffer or run actions. Nothing fires between such calls, so a program that
 * makes none of them sees neither new keys nor the deadline.
 */
#include "platform/headless/virtual_machine.h"

#include <algorithm>

namespace vorkadel {

namespace {
constexpr std::int64_t NS_PER_DAY = 86'400 * NS_PER_SECOND;
}

VirtualMachine::VirtualMachine(VirtualMachineSettings settings) : settings_(settings) {
  setLanguage(settings.language);
  tones().setListener([this](const ScheduledTone& tone) { toneLog_.push_back(tone); });
}

std::int64_t VirtualMachine::timeOfDayNs() {
  // The remainder keeps the sign of the sum: a start of -1 h gives -1 h here, and the added day
  // makes it 23:00.
  const std::int64_t day = (settings_.startTimeOfDay_ns + now_ns_) % NS_PER_DAY;
  return day < 0 ? day + NS_PER_DAY : day;
}

void VirtualMachine::charge(ServiceCall call) {
  switch (call) {
    case ServiceCall::KeyTaken:
      return advance(settings_.costs.keyTaken_ns);
    case ServiceCall::NoKey:
      return advance(settings_.costs.noKey_ns);
    case ServiceCall::ClockRead:
    case ServiceCall::ClockUnchanged:
      return advance(settings_.costs.clockRead_ns);
  }
}

void VirtualMachine::waitUntil(std::int64_t monotonic_ns) {
  advanceTo(std::clamp(monotonic_ns, now_ns_, VIRTUAL_CLOCK_END_NS));
}

void VirtualMachine::runCountingLoop(std::int32_t limit) {
  // Widened before multiplying: 2^31 - 1 passes at 1,000 ns are about 2.1 * 10^12 ns, too much for
  // 32 bits.
  if (limit > 0) advance(std::int64_t{limit} * settings_.costs.countingStep_ns);
}

void VirtualMachine::waitCountedPasses(std::int32_t passes, double /*pass_ns*/) {
  runCountingLoop(passes);
}

void VirtualMachine::scheduleKey(std::int64_t at_ns, PcKey key) {
  // A key due already is typed at once, behind the keys due before it.
  if (at_ns <= now_ns_) {
    deliverDue();
    typeAhead().push(key);
    return;
  }
  events_.emplace(at_ns, Event{.isKey = true, .key = key, .action = {}});
}

void VirtualMachine::scheduleKeys(std::int64_t at_ns, std::initializer_list<PcKey> keys) {
  for (PcKey key : keys) scheduleKey(at_ns, key);
}

void VirtualMachine::scheduleAction(std::int64_t at_ns, std::function<void()> action) {
  // An action due already is not run here but at the next clock call, even one that advances by
  // zero.
  events_.emplace(at_ns, Event{.isKey = false, .key = {}, .action = std::move(action)});
}

void VirtualMachine::advance(std::int64_t duration_ns) {
  advanceTo(now_ns_ + std::clamp<std::int64_t>(duration_ns, 0, VIRTUAL_CLOCK_END_NS - now_ns_));
}

// Events fire in time order as the clock passes them, so a snapshot at t sees every key and
// every drawing call that came before t.
void VirtualMachine::advanceTo(std::int64_t target_ns) {
  const bool timeUp = deadline_ns_ >= 0 && target_ns >= deadline_ns_;
  if (timeUp) target_ns = deadline_ns_;
  deliverDue();
  while (!events_.empty() && events_.begin()->first <= target_ns) {
    now_ns_ = std::max(now_ns_, events_.begin()->first);
    deliverDue();
  }
  now_ns_ = target_ns;
  // Thrown last, so events due exactly at the deadline still fire.
  if (timeUp) throw VirtualTimeUp{};
}

void VirtualMachine::deliverDue() {
  while (!events_.empty() && events_.begin()->first <= now_ns_) {
    // Taken out of the queue before it runs: the action may schedule events or move the clock,
    // which enters this loop again and would otherwise run it twice.
    Event event = std::move(events_.begin()->second);
    events_.erase(events_.begin());
    if (event.isKey) {
      typeAhead().push(event.key);
    } else if (event.action) {
      event.action();
    }
  }
}

}  // namespace vorkadel
