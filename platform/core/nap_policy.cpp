#include "platform/core/nap_policy.h"

#include <algorithm>

namespace vorkadel {

namespace {

// A second empty call in a row naps briefly: short against a clock tick of 55 ms and a refresh
// of 16 ms. A game that has idled for a while (a menu waiting for its choice) naps longer, and
// longer still once the title's star field is surely complete. A typed key ends a nap at once,
// so only a wait on the clock notices the length: it ends at most 5 ms late.
constexpr std::chrono::microseconds SHORT_NAP{1000};
constexpr std::chrono::microseconds LONG_NAP{2000};
constexpr std::chrono::microseconds LONGEST_NAP{5000};
constexpr int CALLS_BEFORE_LONG_NAPS = 200;
constexpr int CALLS_BEFORE_LONGEST_NAPS = 1000;

}  // namespace

// A clock read with a new value neither idles nor ends the idling: a wait on the clock sees
// one every tick, and should not keep the short naps for ever. It takes no nap itself, so the
// game acts on the new value at once.
std::chrono::microseconds NapPolicy::napAfter(ServiceCall call) {
  switch (call) {
    case ServiceCall::KeyTaken:
      idleCalls_ = 0;
      return {};
    case ServiceCall::ClockRead:
      return {};
    case ServiceCall::NoKey:
    case ServiceCall::ClockUnchanged:
      break;
  }
  idleCalls_ = std::min(idleCalls_ + 1, CALLS_BEFORE_LONGEST_NAPS + 1);
  if (idleCalls_ > CALLS_BEFORE_LONGEST_NAPS) return LONGEST_NAP;
  if (idleCalls_ > CALLS_BEFORE_LONG_NAPS) return LONG_NAP;
  return idleCalls_ > 1 ? SHORT_NAP : std::chrono::microseconds{};
}

}  // namespace vorkadel
