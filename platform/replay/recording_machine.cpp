/*
 * Passes calls on to the wrapped machine and hands its answers to the recorder. charge() keeps the
 * count: it numbers service calls and polls from 0, looks at the screen before the call is made,
 * and leaves in takingPoll_ and keyMoment_ns_ what a following keyTaken() records.
 */
#include "platform/replay/recording_machine.h"

#include "platform/core/clock.h"
#include "platform/core/program_exit.h"

namespace vorkadel {

std::optional<ShownOutcome> lookForOutcome(ShownOutcomes* shown, VideoMemory& video,
                                           Language language, std::uint64_t& lookedAtChange) {
  if (shown == nullptr) return std::nullopt;
  VideoMemory::Access screen = video.access();
  if (screen->changeCount == lookedAtChange) return std::nullopt;
  lookedAtChange = screen->changeCount;
  return shown->look(screen.image(), language);
}

RecordingMachine::RecordingMachine(Machine& inner, ReplayRecorder& recorder, ShownOutcomes* shown)
    : inner_(inner), recorder_(recorder), shown_(shown) {
  setStartedAfterDriver(inner.startedAfterDriver());
  setLanguage(inner.language());
  recorder_.beginStart(inner.adapter(), inner.herculesDriverResident(), inner.startedAfterDriver(),
                       inner.language());
}

std::int64_t RecordingMachine::monotonicNs() {
  const std::int64_t now = inner_.monotonicNs();
  recorder_.monotonic(now);
  return now;
}

std::int64_t RecordingMachine::timeOfDayNs() {
  const std::int64_t now = inner_.timeOfDayNs();
  // The monotonic clock is read from inner_ directly, as this class's own monotonicNs() would
  // record a reading the game did not ask for.
  recorder_.clockRead(pcClockTick(now), inner_.monotonicNs());
  return now;
}

void RecordingMachine::lookAtScreen() {
  if (std::optional<ShownOutcome> outcome =
          lookForOutcome(shown_, video(), language(), lookedAtChange_)) {
    recorder_.shown(*outcome);
  }
}

void RecordingMachine::charge(ServiceCall call) {
  recorder_.serviceCall(calls_);
  lookAtScreen();
  const bool poll = call == ServiceCall::KeyTaken || call == ServiceCall::NoKey;
  if (poll) takingPoll_ = polls_++;
  const std::uint64_t thisCall = calls_++;
  try {
    inner_.charge(call);
  } catch (const ProgramEnd& end) {
    recorder_.machineEnd(thisCall, end.status);
    throw;
  }
  if (poll) {
    // The moment lags one poll behind: a key taken by poll 5 is recorded with the time at which
    // poll 4 ended.
    keyMoment_ns_ = pollEnd_ns_;
    pollEnd_ns_ = inner_.monotonicNs();
  }
}

void RecordingMachine::keyTaken(PcKey key) {
  recorder_.key(takingPoll_, key, keyMoment_ns_);
  inner_.keyTaken(key);
}

}  // namespace vorkadel
