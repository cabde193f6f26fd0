#include "platform/web/web_machine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/counted_wait.h"
#include "platform/core/counting_loop.h"
#include "platform/host/real_time.h"
#include "platform/web/page_bridge.h"

namespace vorkadel {

namespace {

constexpr double NS_PER_MS = 1e6;
// As on the desktop: a second empty poll in a row naps briefly, a game that has idled for a
// while longer. One that has done nothing but wait for a long while (a menu waiting for its
// choice) sleeps the longest: a typed key ends any nap at once, and the clock that a wait
// watches steps only every 55 ms.
struct Nap {
  int afterIdleCalls = 0;
  double ms = 0;
};
constexpr Nap NAPS[] = {{2, 1}, {200, 2}, {1000, 50}};
constexpr int MOST_IDLE_CALLS = 1000;
// A browser timer may fire a few milliseconds late: a wait sleeps to this much before its end
// and spins the rest, so that it ends on time.
constexpr std::int64_t SPIN_NS = 2'000'000;
// A timer's length is whole milliseconds: a sleep that ends within one of its moment is done.
constexpr std::int64_t TIMER_GRAIN_NS = 1'000'000;
// The page paints at the display's refresh; a game that computes longer than this between
// waits lets it paint anyway.
constexpr std::int64_t LONGEST_TURN_NS = 12'000'000;

// The warm-up counts in runs of this length until a few runs in a row have been no faster than
// the best before them, or until it has taken this long.
constexpr std::int32_t WARM_UP_PASSES = 2'000'000;
constexpr int RUNS_WITHOUT_GAIN = 4;
constexpr double GAIN = 0.95;
constexpr std::int64_t LONGEST_WARM_UP_NS = 400'000'000;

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
  idleCalls_ = empty ? std::min(idleCalls_ + 1, MOST_IDLE_CALLS) : 0;
  double nap_ms = 0;
  for (const Nap& nap : NAPS) {
    if (idleCalls_ >= nap.afterIdleCalls) nap_ms = nap.ms;
  }
  if (nap_ms <= 0) return yieldIfOverdue();
  givePageTurn(nap_ms, true);
}

void WebMachine::keyTaken(PcKey key) {
  pageKeyTaken(key.character, key.scanCode, video().changeCount());
}

void WebMachine::waitUntil(std::int64_t monotonic_ns) {
  sleepUntil(monotonic_ns);
}

void WebMachine::runCountingLoop(std::int32_t limit) {
  idleCalls_ = 0;
  const std::int64_t start_ns = monotonicNs();
  countUpTo(limit);
  pageCounted(limit, start_ns, monotonicNs());
}

void WebMachine::waitCountedPasses(std::int32_t passes, double pass_ns) {
  if (passes <= 0) return;
  idleCalls_ = 0;
  const std::int64_t start_ns = monotonicNs();
  sleepUntil(countedWaitEndNs(start_ns, passes, pass_ns));
  pageCounted(passes, start_ns, monotonicNs());
}

// The faster code arrives from a compiler in the background, between two runs: each run is
// followed by a turn for the page.
void WebMachine::warmUpCountingLoop() {
  const std::int64_t start_ns = monotonicNs();
  std::int64_t best_ns = std::numeric_limits<std::int64_t>::max();
  int runsWithoutGain = 0;
  while (runsWithoutGain < RUNS_WITHOUT_GAIN && monotonicNs() - start_ns < LONGEST_WARM_UP_NS) {
    const std::int64_t run_start_ns = monotonicNs();
    countUpTo(WARM_UP_PASSES);
    const std::int64_t run_ns = monotonicNs() - run_start_ns;
    pageCounted(WARM_UP_PASSES, run_start_ns, run_start_ns + run_ns);
    givePageTurn(0, false);
    const bool gained = static_cast<double>(run_ns) < GAIN * static_cast<double>(best_ns);
    runsWithoutGain = gained ? 0 : runsWithoutGain + 1;
    best_ns = std::min(best_ns, run_ns);
  }
}

bool WebMachine::typeKey(PcKey key) {
  const bool typed = typeAhead().push(key);
  pageKeyTyped();
  return typed;
}

void WebMachine::sleepUntil(std::int64_t monotonic_ns) {
  class PageClock : public WaitClock {
   public:
    explicit PageClock(WebMachine& machine) : machine_(machine) {}
    std::int64_t nowNs() override { return machine_.monotonicNs(); }
    void sleepUntilNs(std::int64_t moment_ns) override {
      for (std::int64_t left_ns = moment_ns - nowNs(); left_ns > TIMER_GRAIN_NS;
           left_ns = moment_ns - nowNs()) {
        machine_.givePageTurn(static_cast<double>(left_ns) / NS_PER_MS, false);
      }
    }

   private:
    WebMachine& machine_;
  };
  PageClock clock(*this);
  waitSpinningLast(clock, monotonic_ns, SPIN_NS);
}

void WebMachine::yieldIfOverdue() {
  const std::int64_t now_ns = monotonicNs();
  if (now_ns - lastYield_ns_ < LONGEST_TURN_NS) return;
  givePageTurn(0, false);
}

void WebMachine::givePageTurn(double ms, bool endedByKey) {
  if (beforePageTurn_) beforePageTurn_();
  if (endedByKey) {
    pageNap(ms);
  } else {
    pageSleep(ms);
  }
  lastYield_ns_ = monotonicNs();
}

}  // namespace vorkadel
