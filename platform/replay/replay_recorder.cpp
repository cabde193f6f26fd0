/*
 * Turns a run's events into tagged records gathered in out_, which handOff passes to the sink.
 * Monotonic times, clock ticks and moments are written as differences from the last value of their
 * kind, so the records only make sense in the order they were made. beginStart opens each start
 * and sets those last values back to zero; stop closes it and hands off what is left.
 */
#include "platform/replay/replay_recorder.h"

namespace vorkadel {

void ReplayRecorder::beginStart(VideoAdapter adapter, bool driverResident, bool afterDriver,
                                Language language) {
  out_.tag(ReplayTag::Start);
  out_.byte(adapter == VideoAdapter::Hercules ? 1 : 0);
  out_.byte(driverResident ? 1 : 0);
  out_.byte(afterDriver ? 1 : 0);
  // Dutch, the old game's, is what a start without the record speaks: its replay stays as
  // replays were before there were languages.
  if (language != Language::Dutch) {
    out_.tag(ReplayTag::Language);
    out_.text(std::string(LANGUAGE_CODES[languageIndex(language)]));
  }
  // A start's differences count from zero, not from where the start before it ended.
  lastMonotonic_ = 0;
  lastTick_ = 0;
  lastMoment_ = 0;
  clockRead_ = false;
  readsSinceChange_ = 0;
  nextPoll_ = 0;
  handOff();
}

void ReplayRecorder::monotonic(std::int64_t value_ns) {
  out_.tag(ReplayTag::Monotonic);
  out_.signedNumber(value_ns - lastMonotonic_);
  lastMonotonic_ = value_ns;
}

void ReplayRecorder::moment(std::int64_t moment_ns) {
  out_.signedNumber(moment_ns - lastMoment_);
  lastMoment_ = moment_ns;
}

// Only a read that finds another tick is written; the reads between are counted.
void ReplayRecorder::clockRead(std::int64_t tick, std::int64_t moment_ns) {
  // Ticks read as 5, 5, 5, 6 give two records: a change of 5 after 0 repeated reads, then a change
  // of 1 after 2. The first read of a start is written even at tick 0.
  if (clockRead_ && tick == lastTick_) {
    ++readsSinceChange_;
    return;
  }
  out_.tag(ReplayTag::ClockChange);
  out_.number(readsSinceChange_);
  out_.signedNumber(tick - lastTick_);
  moment(moment_ns);
  clockRead_ = true;
  lastTick_ = tick;
  readsSinceChange_ = 0;
}

void ReplayRecorder::key(std::uint64_t poll, PcKey key, std::int64_t moment_ns) {
  out_.tag(ReplayTag::Key);
  // Counts the polls passed over since the last key: keys at polls 3 and 7 are both written as 3.
  // The polls must rise from key to key, as this unsigned difference would wrap.
  out_.number(poll - nextPoll_);
  out_.byte(key.character);
  out_.byte(key.scanCode);
  moment(moment_ns);
  nextPoll_ = poll + 1;
}

void ReplayRecorder::shown(const ShownOutcome& outcome) {
  out_.tag(ReplayTag::Shown);
  out_.number(outcome.game);
  for (const std::int32_t number : outcome.numbers) out_.signedNumber(number);
}

// The caller has to add the call's details before another record begins, or they would land inside
// that one.
ReplayEncoder& ReplayRecorder::fileCall(FileCallKind kind, std::int64_t result) {
  out_.tag(ReplayTag::FileCall);
  out_.byte(static_cast<std::uint8_t>(kind));
  out_.signedNumber(result);
  return out_;
}

void ReplayRecorder::serviceCall(std::uint64_t call) {
  // Calls 0, 64, 128 and so on each close a batch, so call 0 sends off what came before it.
  if (call % CALLS_PER_BATCH != 0) return;
  out_.tag(ReplayTag::Progress);
  handOff();
}

void ReplayRecorder::machineEnd(std::uint64_t call, int status) {
  out_.tag(ReplayTag::MachineEnd);
  out_.number(call);
  out_.signedNumber(status);
}

void ReplayRecorder::stop(bool restart, int status, std::uint64_t calls) {
  out_.tag(ReplayTag::Stop);
  out_.byte(restart ? 1 : 0);
  out_.signedNumber(status);
  out_.number(calls);
  handOff();
}

void ReplayRecorder::handOff() {
  if (out_.bytes().empty()) return;
  std::vector<std::uint8_t> batch;
  // The swap leaves out_ empty for the next batch without copying the bytes.
  batch.swap(out_.bytes());
  sink_.write(std::move(batch));
}

}  // namespace vorkadel
