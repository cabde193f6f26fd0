#include "platform/replay/replay_machine.h"

#include <algorithm>
#include <limits>

#include "platform/core/clock.h"
#include "platform/core/program_exit.h"
#include "platform/replay/recording_machine.h"

namespace vorkadel {

namespace {
constexpr PcKey VIEWER_ESC = PcKey::plain(27);
constexpr PcKey VIEWER_SPACE = PcKey::plain(' ');
constexpr std::int64_t WATCHED_WAIT_STEP_NS = 50'000'000;

const char* fileCallName(FileCallKind kind) {
  switch (kind) {
    case FileCallKind::Open:
      return "an open";
    case FileCallKind::Close:
      return "a close";
    case FileCallKind::Fstat:
      return "a file status";
    case FileCallKind::Pread:
      return "a read";
    case FileCallKind::Pwrite:
      return "a write";
    case FileCallKind::Allocate:
      return "an allocation";
    case FileCallKind::Fdatasync:
      return "a sync";
    case FileCallKind::LockTable:
      return "a lock";
    case FileCallKind::UnlockTable:
      return "an unlock";
  }
  return "a file call";
}
}  // namespace

ReplayMachine::ReplayMachine(Machine& inner, const Replay& replay, ShownOutcomes* shown,
                             ReplayMode mode)
    : inner_(inner), replay_(replay), shown_(shown), mode_(mode), offset_ns_(inner.monotonicNs()) {}

void ReplayMachine::beginStart(std::size_t start) {
  start_ = start;
  monotonicRead_ = 0;
  clockChange_ = 0;
  clockRead_ = 0;
  tick_ = -1;
  keyAnswer_ = 0;
  fileAnswer_ = 0;
  calls_ = 0;
  polls_ = 0;
  setStartedAfterDriver(this->start().startedAfterDriver);
  setLanguage(this->start().language);
  offerKey();
}

std::string ReplayMachine::where() const {
  return "start " + std::to_string(start_ + 1) + ", service call " + std::to_string(calls_);
}

void ReplayMachine::leave(const std::string& what) {
  stopped_ = true;
  throw ReplayStopped{false, what};
}

void ReplayMachine::differs(const std::string& what) {
  leave(where() + ": " + what);
}

// Where a cut replay ends is no fault; anywhere else the program is not the one recorded.
void ReplayMachine::noAnswer(const std::string& what) {
  stopped_ = true;
  if (replay_.cut && start_ + 1 == replay_.starts.size()) throw ReplayStopped{true, where()};
  throw ReplayStopped{false,
                      where() + ": the program asks for " + what + " the recording does not hold"};
}

void ReplayMachine::endStart() {
  if (stopped_ || !start().stopped) return;
  const std::string thisStart = "start " + std::to_string(start_ + 1) + ": ";
  const auto unused = [&](std::size_t used, std::size_t held, const char* what) {
    if (used == held) return;
    leave(thisStart + "the recording holds " + std::to_string(held - used) + " " + what +
          " more than the run asks for");
  };
  unused(monotonicRead_, start().monotonic_ns.size(), "monotonic clock readings");
  unused(clockChange_, start().clock.size(), "changes of the time of day");
  unused(keyAnswer_, start().keys.size(), "keys");
  unused(fileAnswer_, start().files.size(), "answers of file calls");
  if (calls_ != start().callsCovered) {
    leave(thisStart + "the recorded run makes " + std::to_string(start().callsCovered) +
          " service calls, the replay " + std::to_string(calls_));
  }
}

// A long wait of a watched replay (a run left idle, or a forged clock years ahead) goes in steps,
// each a service call of the wrapped machine and a look at the viewer's keys, so that ESC or the
// window's close ends it.
void ReplayMachine::pace(std::int64_t moment_ns) {
  while (mode_ == ReplayMode::Watch &&
         moment_ns + offset_ns_ - inner_.monotonicNs() > WATCHED_WAIT_STEP_NS) {
    inner_.waitUntil(inner_.monotonicNs() + WATCHED_WAIT_STEP_NS);
    inner_.charge(ServiceCall::NoKey);
    viewerKeys();
  }
  inner_.waitUntil(moment_ns + offset_ns_);
}

// A watched replay that has fallen behind the run's pace is put back on time at a key, a clock
// tick or a clock reading after a service call, when the tones allow it.
void ReplayMachine::paceCatchingUp(std::int64_t moment_ns) {
  if (mode_ == ReplayMode::Watch && tonesIdle(moment_ns + offset_ns_)) {
    offset_ns_ = std::max(offset_ns_, inner_.monotonicNs() - moment_ns);
  }
  pace(moment_ns);
}

// A moment was read off the same clock as the readings, between the ones before it and the
// ones after it: so it is checked, though the program never sees it.
void ReplayMachine::checkMoment(std::int64_t moment_ns) {
  const std::vector<std::int64_t>& readings = start().monotonic_ns;
  if ((monotonicRead_ > 0 && moment_ns < readings[monotonicRead_ - 1]) ||
      (monotonicRead_ < readings.size() && moment_ns > readings[monotonicRead_])) {
    differs("the recording's moment " + std::to_string(moment_ns) +
            " ns lies outside the clock readings around it");
  }
}

std::int64_t ReplayMachine::monotonicNs() {
  if (stopped_) return inner_.monotonicNs();
  if (monotonicRead_ >= start().monotonic_ns.size()) noAnswer("a monotonic clock reading");
  const std::int64_t recorded = start().monotonic_ns[monotonicRead_++];
  // Readings with no service call between them (the calibration's stopwatch, the waiting rule)
  // keep their differences.
  if (calledSinceReading_) {
    paceCatchingUp(recorded);
  } else {
    pace(recorded);
  }
  calledSinceReading_ = false;
  return recorded + offset_ns_;
}

std::int64_t ReplayMachine::timeOfDayNs() {
  if (stopped_) return pcClockTickStartNs(std::max<std::int64_t>(tick_, 0));
  const std::vector<ClockChange>& changes = start().clock;
  if (clockChange_ < changes.size() && changes[clockChange_].read == clockRead_) {
    checkMoment(changes[clockChange_].moment_ns);
    paceCatchingUp(changes[clockChange_].moment_ns);
    tick_ = changes[clockChange_++].tick;
  }
  if (tick_ < 0) noAnswer("the time of day");
  ++clockRead_;
  return pcClockTickStartNs(tick_);
}

void ReplayMachine::charge(ServiceCall call) {
  if (stopped_) return;
  // The screen at this call is what the answers before it made, as when it was recorded.
  if (std::optional<ShownOutcome> outcome =
          lookForOutcome(shown_, video(), language(), lookedAtChange_)) {
    shown_outcomes_.push_back(*outcome);
  }
  if (calls_ >= start().callsCovered && !(start().machineEndCall == calls_)) {
    noAnswer("more service calls than");
  }
  if (start().machineEndCall == calls_) throw ProgramEnd{start().machineEndStatus};
  ++calls_;
  calledSinceReading_ = true;
  inner_.charge(call);
  if (mode_ == ReplayMode::Watch) viewerKeys();
  if (call == ServiceCall::KeyTaken || call == ServiceCall::NoKey) {
    ++polls_;
    offerKey();
  }
}

// The recorded key waits in the type-ahead buffer for the poll that took it, from the moment
// it was taken.
void ReplayMachine::offerKey() {
  const std::vector<KeyAnswer>& keys = start().keys;
  if (keyAnswer_ >= keys.size() || keys[keyAnswer_].poll != polls_) return;
  checkMoment(keys[keyAnswer_].moment_ns);
  paceCatchingUp(keys[keyAnswer_].moment_ns);
  typeAhead().push(keys[keyAnswer_++].key);
}

// The clock the game is answered with may move on only while no tone sounds or waits: the tones
// already laid out are then all past on the shifted clock too, so the waiting rule decides as in
// the run. Both on the game's clock, unshifted (a replay fallen behind lays its tones out in the
// wrapped machine's past), and on the wrapped machine's, where they sound.
bool ReplayMachine::tonesIdle(std::int64_t game_ns) {
  const std::int64_t at = std::min(game_ns, inner_.monotonicNs());
  return inner_.tones().waitingCount(at) == 0 && inner_.tones().periodsLeft(at) == 0;
}

// The viewer has seen enough: the rest of the recording is left unused.
void ReplayMachine::endForViewer() {
  stopped_ = true;
  throw ProgramEnd{0};
}

void ReplayMachine::viewerKeys() {
  while (std::optional<PcKey> key = inner_.typeAhead().pop()) {
    if (*key == VIEWER_ESC) endForViewer();
    if (*key == VIEWER_SPACE) pauseWanted_ = !pauseWanted_;
  }
  if (pauseWanted_ && tonesIdle(nextMoment() + offset_ns_)) pauseForViewer();
}

// The earliest moment of the run that the game is answered at next: a pause moves every later
// answer on, which the waiting rule only takes as in the run when the tones are over by then.
std::int64_t ReplayMachine::nextMoment() const {
  std::int64_t next_ns = std::numeric_limits<std::int64_t>::max() - offset_ns_;
  const RecordedStart& recorded = start();
  if (monotonicRead_ < recorded.monotonic_ns.size()) {
    next_ns = std::min(next_ns, recorded.monotonic_ns[monotonicRead_]);
  }
  if (clockChange_ < recorded.clock.size()) {
    next_ns = std::min(next_ns, recorded.clock[clockChange_].moment_ns);
  }
  if (keyAnswer_ < recorded.keys.size()) {
    next_ns = std::min(next_ns, recorded.keys[keyAnswer_].moment_ns);
  }
  return next_ns;
}

void ReplayMachine::pauseForViewer() {
  const std::int64_t pausedAt = inner_.monotonicNs();
  inner_.viewerPaused(true);
  while (pauseWanted_) {
    inner_.charge(ServiceCall::NoKey);
    while (std::optional<PcKey> key = inner_.typeAhead().pop()) {
      if (*key == VIEWER_ESC) endForViewer();
      if (*key == VIEWER_SPACE) pauseWanted_ = false;
    }
  }
  inner_.viewerPaused(false);
  offset_ns_ += inner_.monotonicNs() - pausedAt;
}

const FileAnswer& ReplayMachine::fileAnswer(FileCallKind kind) {
  const std::vector<FileAnswer>& files = start().files;
  if (fileAnswer_ >= files.size()) noAnswer(std::string(fileCallName(kind)) + " of a file that");
  const FileAnswer& answer = files[fileAnswer_];
  if (answer.kind != kind) {
    differs(std::string("the program makes ") + fileCallName(kind) +
            " of a file where the recording has " + fileCallName(answer.kind));
  }
  ++fileAnswer_;
  return answer;
}

}  // namespace vorkadel
