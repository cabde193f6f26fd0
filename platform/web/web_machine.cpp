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

constexpr std::int64_t NS_PER_US = 1000;
constexpr double NS_PER_MS = 1e6;
constexpr std::int64_t LATENESS_STEP_NS = 60'000;
// A timer later than this is a page that was busy, not a timer's habit.
constexpr std::int64_t MOST_TIMER_LATENESS_NS = 4'000'000;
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

WebMachine::WebMachine(VideoAdapter adapter)
    : adapter_(adapter), timerGrain_ns_(std::max<std::int64_t>(pageTimerGrainNs(), 1)) {}

std::int64_t WebMachine::monotonicNs() {
  return pageNowNs();
}

std::int64_t WebMachine::timeOfDayNs() {
  return hostTimeOfDayNs();
}

// The naps follow the desktop's rule; no value the game sees depends on one. A run of naps
// keeps to the length the rule gives them together, to the nearest millisecond of a timer: a
// timer that fired late shortens the next nap, by at most that nap.
void WebMachine::charge(ServiceCall call) {
  const std::chrono::microseconds nap = naps_.napAfter(call);
  if (nap.count() <= 0) {
    napsEnd_ns_.reset();
    return yieldIfOverdue();
  }
  beforePageTurn();
  const std::int64_t now_ns = monotonicNs();
  const std::int64_t nap_ns = nap.count() * NS_PER_US;
  napsEnd_ns_ = std::max(napsEnd_ns_.value_or(now_ns), now_ns - nap_ns) + nap_ns;
  givePageTurn(timerMs(*napsEnd_ns_ - now_ns), true);
}

void WebMachine::keyTaken(PcKey key) {
  pageKeyTaken(key.character, key.scanCode, video().changeCount());
}

void WebMachine::waitUntil(std::int64_t monotonic_ns) {
  sleepUntil(monotonic_ns);
}

void WebMachine::runCountingLoop(std::int32_t limit) {
  naps_.busy();
  const std::int64_t start_ns = monotonicNs();
  countUpTo(limit);
  pageCounted(limit, start_ns, monotonicNs());
}

void WebMachine::waitCountedPasses(std::int32_t passes, double pass_ns) {
  if (passes <= 0) return;
  naps_.busy();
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
    beforePageTurn();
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
    void sleepUntilNs(std::int64_t moment_ns) override { machine_.sleepOnTimers(moment_ns); }

   private:
    WebMachine& machine_;
  };
  PageClock clock(*this);
  waitSpinningLast(clock, monotonic_ns, COUNTED_WAIT_SPIN_NS);
}

// A browser timer runs whole milliseconds and fires late, later while the page paints: a sleep
// asks for its length less the lateness seen lately, to the nearest millisecond (the spin that
// follows covers half of one). The lateness kept is about the fourth of the timers that fired
// latest: a step up for a later one, a third of a step down for an earlier one. A page whose
// sleeps end to the microsecond keeps none: it wakes as late as the desktop's sleeps, which
// the spin covers.
void WebMachine::sleepOnTimers(std::int64_t moment_ns) {
  const bool wholeMilliseconds = timerGrain_ns_ >= COUNTED_WAIT_SPIN_NS;
  for (;;) {
    beforePageTurn();
    const std::int64_t start_ns = monotonicNs();
    const double asked_ms = timerMs(moment_ns - start_ns - timerLate_ns_);
    if (asked_ms <= 0) return;
    givePageTurn(asked_ms, false);
    if (!wholeMilliseconds) continue;
    const std::int64_t late_ns = monotonicNs() - start_ns - std::llround(asked_ms * NS_PER_MS);
    timerLate_ns_ = late_ns > timerLate_ns_
                        ? std::min(timerLate_ns_ + LATENESS_STEP_NS, MOST_TIMER_LATENESS_NS)
                        : std::max<std::int64_t>(timerLate_ns_ - LATENESS_STEP_NS / 3, 0);
  }
}

double WebMachine::timerMs(std::int64_t length_ns) const {
  if (length_ns <= 0) return 0;
  const std::int64_t grains = (length_ns + timerGrain_ns_ / 2) / timerGrain_ns_;
  return static_cast<double>(grains * timerGrain_ns_) / NS_PER_MS;
}

void WebMachine::yieldIfOverdue() {
  const std::int64_t now_ns = monotonicNs();
  if (now_ns - lastYield_ns_ < LONGEST_TURN_NS) return;
  beforePageTurn();
  givePageTurn(0, false);
}

// What the page does at a turn takes its time before the turn's length is reckoned.
void WebMachine::beforePageTurn() {
  if (beforePageTurn_) beforePageTurn_();
}

void WebMachine::givePageTurn(double ms, bool endedByKey) {
  if (endedByKey) {
    pageNap(ms);
  } else {
    pageSleep(ms);
  }
  lastYield_ns_ = monotonicNs();
}

}  // namespace vorkadel
