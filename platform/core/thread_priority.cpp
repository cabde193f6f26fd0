/*
 * Pairs raises with lowers through held_: raise() is called only from Normal and lower() only
 * after a grant, so a null host is never called.
 */
#include "platform/core/thread_priority.h"

#include <utility>

namespace vorkadel {

std::string_view schedulingName(Scheduling scheduling) {
  switch (scheduling) {
    case Scheduling::High:
      return "high";
    case Scheduling::Realtime:
      return "realtime";
    case Scheduling::Normal:
      break;
  }
  return "normal";
}

PriorityHold::PriorityHold(ThreadPriority* host, std::function<void(Scheduling)> answered)
    : host_(host), answered_(std::move(answered)) {}

// The thread may go on computing after its last wait (its stack unwinding, the files closing).
PriorityHold::~PriorityHold() {
  if (held_ != Scheduling::Normal) host_->lower();
}

void PriorityHold::computing() {
  // Set before the return below: the first call finds nothing held, yet must unlock waiting().
  calibrated_ = true;
  if (held_ == Scheduling::Normal) return;
  host_->lower();
  held_ = Scheduling::Normal;
}

void PriorityHold::waiting() {
  if (host_ == nullptr || !calibrated_ || refused_ || held_ != Scheduling::Normal) return;
  held_ = host_->raise();
  refused_ = held_ == Scheduling::Normal;
  // Raises that follow a later computing() are not reported, because asked_ stays true.
  if (!std::exchange(asked_, true) && answered_) answered_(held_);
}

}  // namespace vorkadel
