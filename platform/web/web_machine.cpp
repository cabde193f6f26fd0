#include "platform/web/web_machine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/counting_loop.h"
#include "platform/core/real_time.h"
#include "platform/web/page_bridge.h"

namespace vorkadel {

namespace {

constexpr double NS_PER_MS = 1e6;
// As on the desktop: a second empty poll in a row naps briefly, a game that has idled for a
// while (a menu waiting for its choice) longer, which still answers a key within 4 ms.
constexpr double SHORT_NAP_MS = 1;
constexpr double LONG_NAP_MS = 4;
constexpr int CALLS_BEFORE_LONG_NAPS = 200;
// A browser timer may fire a few milliseconds late: a wait sleeps to this much before its end
// and spins the rest, so that it ends on time.
constexpr std::int64_t SPIN_NS = 2'000'000;
// The page paints at the display's refresh; a game that computes longer than this between
// waits lets it paint anyway.
constexpr std::int64_t LONGEST_TURN_NS = 12'000'000;

}  // namespace

std::int64_t WebMachine::monotonicNs() {
  return pageNowNs();
}

std::int64_t WebMachine::timeOfDayNs() {
  return hostTimeOfDayNs();
}

// Only a poll that finds nothing right after another call that found nothing naps; no value
// the game sees depends on the nap.
void WebMachine::charge(ServiceCall call) {
  const bool empty = call == ServiceCall::NoKey || call == ServiceCall::ClockUnchanged;
  idleCalls_ = empty ? std::min(idleCalls_ + 1, CALLS_BEFORE_LONG_NAPS + 1) : 0;
  if (idleCalls_ > 1) {
    pageSleep(idleCalls_ > CALLS_BEFORE_LONG_NAPS ? LONG_NAP_MS : SHORT_NAP_MS);
    lastYield_ns_ = monotonicNs();
    return;
  }
  yieldIfOverdue();
}

void WebMachine::keyTaken(PcKey key) {
  pageKeyTaken(key.character, key.scanCode, video().changeCount());
}

void WebMachine::waitUntil(std::int64_t monotonic_ns) {
  sleepUntil(monotonic_ns);
}

void WebMachine::runCountingLoop(std::int32_t limit) {
  idleCalls_ = 0;
  countUpTo(limit);
}

void WebMachine::waitCountedPasses(std::int32_t passes, double pass_ns) {
  if (passes <= 0) return;
  const std::int64_t start_ns = monotonicNs();
  idleCalls_ = 0;
  sleepUntil(start_ns + std::llround(passes * pass_ns));
}

bool WebMachine::typeKey(PcKey key) {
  return typeAhead().push(key);
}

void WebMachine::sleepUntil(std::int64_t monotonic_ns) {
  for (std::int64_t left_ns = monotonic_ns - monotonicNs(); left_ns > 0;
       left_ns = monotonic_ns - monotonicNs()) {
    if (left_ns > SPIN_NS) {
      pageSleep(static_cast<double>(left_ns - SPIN_NS) / NS_PER_MS);
      lastYield_ns_ = monotonicNs();
    }
  }
}

void WebMachine::yieldIfOverdue() {
  const std::int64_t now_ns = monotonicNs();
  if (now_ns - lastYield_ns_ < LONGEST_TURN_NS) return;
  pageSleep(0);
  lastYield_ns_ = monotonicNs();
}

}  // namespace vorkadel
