/*
 * Turns the bytes of a replay into the answers of each start of the program, or into one line
 * saying what is wrong. readReplay() checks the header, then RecordReader takes one tagged record
 * after another and adds it to the newest start. Clock readings, ticks, moments and poll numbers
 * are stored as changes, so the records must be read in order. Bytes that end inside a record are
 * no error: what came before is kept and the replay is marked as cut.
 */
#include "platform/replay/replay_file.h"

#include <algorithm>
#include <limits>

#include "platform/core/clock.h"
#include "platform/core/program_runner.h"
#include "platform/replay/replay_recorder.h"

namespace vorkadel {

namespace {

enum class Read { Cut, Bad };

// Decades of a run, far from where the clocks' sums would overflow.
constexpr std::int64_t LONGEST_RUN_NS = std::int64_t{1} << 61;

constexpr const char* NO_SUCH_START =
    "a start of the program that no run makes: a run starts afresh once, after the driver";

// The end of a start that asks for a fresh one.
ProgramOutcome freshStart(bool afterDriver) {
  ProgramOutcome ended;
  ended.restart = true;
  ended.afterDriver = afterDriver;
  return ended;
}

struct Failure {
  Read read = Read::Bad;
  std::string message;
};

// Decodes the records of one file into the starts; the first problem ends it.
class RecordReader {
 public:
  RecordReader(ReplayDecoder& decoder, Replay& replay) : in_(decoder), replay_(replay) {}

  std::optional<Failure> readAll() {
    while (!in_.atEnd()) {
      std::uint8_t tag = 0;
      in_.byte(tag);
      if (std::optional<Failure> failure = readRecord(tag)) return failure;
    }
    // A file that ends right after a Start has no later record to settle its language, so it is
    // settled here; a second start without a Language record is refused this way when the first
    // spoke another language than Dutch.
    return replay_.starts.empty() ? std::nullopt : closeLanguage();
  }

  // A start cut after its last mark holds the answers of the calls up to the next one, which
  // never came: its cut part may run up to there.
  void endCutStart() {
    if (!replay_.starts.empty() && !start().stopped) start().callsCovered = mostCalls();
  }

 private:
  std::optional<Failure> readRecord(std::uint8_t tag) {
    if (tag == static_cast<std::uint8_t>(ReplayTag::Start)) return readStart();
    if (replay_.starts.empty() || replay_.starts.back().stopped) {
      return bad("a record outside a start of the program");
    }
    if (tag == static_cast<std::uint8_t>(ReplayTag::Language)) return readLanguage();
    // Any other record ends the time in which a Language record may come. The Language tag must be
    // tested before this, as closeLanguage() would already have shut it out.
    if (std::optional<Failure> failure = closeLanguage()) return failure;
    switch (static_cast<ReplayTag>(tag)) {
      case ReplayTag::Monotonic:
        return readMonotonic();
      case ReplayTag::ClockChange:
        return readClockChange();
      case ReplayTag::Key:
        return readKey();
      case ReplayTag::FileCall:
        return readFileCall();
      case ReplayTag::Shown:
        return readShown();
      case ReplayTag::Progress:
        return readProgress();
      case ReplayTag::MachineEnd:
        return readMachineEnd();
      case ReplayTag::Stop:
        return readStop();
      case ReplayTag::Start:
      case ReplayTag::Language:
        break;
    }
    return bad("an unknown record (tag " + std::to_string(tag) + ")");
  }

  std::optional<Failure> bad(const std::string& message) { return Failure{Read::Bad, message}; }
  // A value could not be read: the file ends inside the record, or the value is not one.
  std::optional<Failure> unread() {
    if (in_.overlong()) return bad("a number or a block too long for a replay");
    return Failure{Read::Cut, {}};
  }
  RecordedStart& start() { return replay_.starts.back(); }

  // False means that the byte could not be read. A byte above 1 is noted in flagBad_ instead,
  // which the caller must test once its flags are read.
  bool flag(bool& value) {
    std::uint8_t byte = 0;
    if (!in_.byte(byte)) return false;
    value = byte != 0;
    flagBad_ = flagBad_ || byte > 1;
    return true;
  }

  // Adds a change to a running value, refusing one that overflows.
  static bool step(std::int64_t& value, std::int64_t change) {
    return !__builtin_add_overflow(value, change, &value);
  }

  std::optional<Failure> readStart() {
    if (!replay_.starts.empty() && !replay_.starts.back().stopped) {
      return bad("a start of the program before the previous one ended");
    }
    if (!replay_.starts.empty() && !replay_.starts.back().restart) {
      return bad("a start of the program after the program had ended");
    }
    RecordedStart next;
    bool hercules = false;
    if (!flag(hercules) || !flag(next.herculesDriverResident) || !flag(next.startedAfterDriver)) {
      return unread();
    }
    if (flagBad_) return bad("a start of the program with an unknown machine");
    next.adapter = hercules ? VideoAdapter::Hercules : VideoAdapter::Cga;
    // The index is that of the start that ended: with one start in the list, 0 is asked about. The
    // adapter must be that of the run's first start.
    if (!replay_.starts.empty() &&
        (!startsAfresh(replay_.starts.size() - 1, freshStart(next.startedAfterDriver)) ||
         next.adapter != replay_.starts.front().adapter)) {
      return bad(NO_SUCH_START);
    }
    // This must come before push_back(), after which start() is the new start and no longer the
    // one that ended.
    if (!replay_.starts.empty()) callsOfEarlierStarts_ += start().callsCovered;
    replay_.starts.push_back(std::move(next));
    languageOpen_ = true;
    // Each start counts its changes and numbers from zero again; callsOfEarlierStarts_ runs on,
    // since the limit on service calls is for the whole run.
    lastMonotonic_ = 0;
    lastTick_ = 0;
    lastMoment_ = 0;
    nextRead_ = 0;
    nextPoll_ = 0;
    progressMarks_ = 0;
    return std::nullopt;
  }

  // Only right after its Start, once: a start speaks one language from its beginning.
  std::optional<Failure> readLanguage() {
    if (!languageOpen_) return bad("a language record that does not follow a start");
    std::string code;
    if (!in_.text(code)) return unread();
    // Dutch has no record: a start without one speaks it.
    const auto known = std::find(LANGUAGE_CODES.begin() + 1, LANGUAGE_CODES.end(), code);
    if (known == LANGUAGE_CODES.end()) return bad("a language this program does not have");
    // The place in LANGUAGE_CODES is taken as the value of the enum, so the two must keep the same
    // order: a code found at index 2 becomes the Language of value 2.
    start().language = static_cast<Language>(known - LANGUAGE_CODES.begin());
    return closeLanguage();
  }

  // The start's language is settled at its first record after the Start: a fresh start speaks
  // the language of the run's first.
  std::optional<Failure> closeLanguage() {
    if (!languageOpen_) return std::nullopt;
    languageOpen_ = false;
    if (start().language != replay_.starts.front().language) return bad(NO_SUCH_START);
    return std::nullopt;
  }

  std::optional<Failure> readMonotonic() {
    std::int64_t change = 0;
    if (!in_.signedNumber(change)) return unread();
    if (change < 0 || !step(lastMonotonic_, change)) return bad("a monotonic clock that goes back");
    if (lastMonotonic_ > LONGEST_RUN_NS) return bad("a monotonic clock beyond any run");
    start().monotonic_ns.push_back(lastMonotonic_);
    return std::nullopt;
  }

  // Clock changes and keys share lastMoment_, and a change may be negative: a key at 700 ns
  // recorded after a clock change at 900 ns is stored as -200. False means only that the value
  // could not be read; a moment out of range is left in momentBad_, which the caller must test.
  bool moment(std::int64_t& value) {
    std::int64_t change = 0;
    if (!in_.signedNumber(change)) return false;
    momentBad_ = !step(lastMoment_, change) || lastMoment_ < 0 || lastMoment_ > LONGEST_RUN_NS;
    value = lastMoment_;
    return true;
  }

  std::optional<Failure> readClockChange() {
    std::uint64_t readsBefore = 0;
    std::int64_t tickChange = 0;
    ClockChange change;
    if (!in_.number(readsBefore) || !in_.signedNumber(tickChange) || !moment(change.moment_ns)) {
      return unread();
    }
    // The count of skipped reads is held to 32 bits so that the sum below stays far from
    // overflowing. The tick change may be negative, as when the day's count starts over.
    if (momentBad_ || readsBefore > std::numeric_limits<std::uint32_t>::max() ||
        !step(lastTick_, tickChange) || lastTick_ < 0 || lastTick_ >= PC_CLOCK_TICKS_PER_DAY) {
      return bad("a time of day that is not one");
    }
    // The number counts on from the read after the last change: with nextRead_ 5, a readsBefore of
    // 3 gives read 8 and leaves nextRead_ at 9, so the reads of a start strictly rise.
    change.read = nextRead_ + readsBefore;
    change.tick = lastTick_;
    nextRead_ = change.read + 1;
    start().clock.push_back(change);
    return std::nullopt;
  }

  std::optional<Failure> readKey() {
    std::uint64_t pollsBefore = 0;
    KeyAnswer key;
    if (!in_.number(pollsBefore) || !in_.byte(key.key.character) || !in_.byte(key.key.scanCode) ||
        !moment(key.moment_ns)) {
      return unread();
    }
    if (momentBad_ || pollsBefore > std::numeric_limits<std::uint32_t>::max()) {
      return bad("a key at a poll that is not one");
    }
    // Numbered as the clock reads are, so two keys of a start cannot share a poll.
    key.poll = nextPoll_ + pollsBefore;
    nextPoll_ = key.poll + 1;
    start().keys.push_back(key);
    return std::nullopt;
  }

  std::optional<Failure> readFileCall() {
    std::uint8_t kind = 0;
    FileAnswer answer;
    if (!in_.byte(kind) || !in_.signedNumber(answer.result)) return unread();
    // The range is tested before the cast and takes Open and UnlockTable as the lowest and highest
    // kinds, so a kind added outside them is refused until this test is widened.
    if (kind < static_cast<std::uint8_t>(FileCallKind::Open) ||
        kind > static_cast<std::uint8_t>(FileCallKind::UnlockTable)) {
      return bad("an unknown file call (" + std::to_string(kind) + ")");
    }
    answer.kind = static_cast<FileCallKind>(kind);
    if (std::optional<Failure> failure = readFileDetails(answer)) return failure;
    start().files.push_back(std::move(answer));
    return std::nullopt;
  }

  // The fields behind the result depend on the kind, and for Fstat on the result too: a failed one
  // has no mode or size.
  std::optional<Failure> readFileDetails(FileAnswer& answer) {
    std::uint64_t mode = 0;
    switch (answer.kind) {
      case FileCallKind::Open:
        if (!in_.text(answer.name)) return unread();
        break;
      case FileCallKind::Fstat:
        if (answer.result < 0) break;
        if (!in_.number(mode) || !in_.signedNumber(answer.size)) return unread();
        if (mode > std::numeric_limits<std::uint32_t>::max())
          return bad("a file mode out of range");
        answer.mode = static_cast<std::uint32_t>(mode);
        break;
      case FileCallKind::Pread:
        if (!in_.data(answer.bytes)) return unread();
        // The size is made signed so that a failed read, with a negative result, is not taken for
        // a huge one: -5 with no bytes passes, 10 with 8 bytes is refused.
        if (answer.result > static_cast<std::int64_t>(answer.bytes.size())) {
          return bad("a read of more bytes than it holds");
        }
        break;
      case FileCallKind::Pwrite:
        if (!in_.text(answer.name) || !in_.signedNumber(answer.offset) || !in_.data(answer.bytes)) {
          return unread();
        }
        break;
      case FileCallKind::Close:
      case FileCallKind::Allocate:
      case FileCallKind::Fdatasync:
      case FileCallKind::LockTable:
      case FileCallKind::UnlockTable:
        break;
    }
    return std::nullopt;
  }

  std::optional<Failure> readShown() {
    std::uint64_t game = 0;
    std::array<std::int64_t, SHOWN_NUMBERS> numbers{};
    if (!in_.number(game)) return unread();
    for (std::int64_t& number : numbers) {
      if (!in_.signedNumber(number)) return unread();
    }
    constexpr std::int64_t SHOWN = 99999;  // wider than any number the screen has room for
    const auto shown = [](std::int64_t value) { return value >= -SHOWN && value <= SHOWN; };
    if (game == 0 || game > std::numeric_limits<std::uint32_t>::max() ||
        !std::all_of(numbers.begin(), numbers.end(), shown)) {
      return bad("a shot that is not one");
    }
    ShownOutcome outcome{static_cast<std::uint32_t>(game), {}};
    std::transform(numbers.begin(), numbers.end(), outcome.numbers.begin(),
                   [](std::int64_t number) { return static_cast<std::int32_t>(number); });
    start().shown.push_back(outcome);
    return std::nullopt;
  }

  // The recorder marks every CALLS_PER_BATCH-th call, so no start claims more calls than its
  // marks allow: a replay's length bounds the time it takes.
  std::uint64_t mostCalls() const { return progressMarks_ * ReplayRecorder::CALLS_PER_BATCH; }

  std::optional<Failure> readProgress() {
    // A mark comes at the first call of a batch, so it vouches only for the batches before it: at
    // the third mark callsCovered becomes two batches, and mostCalls() is three afterwards.
    // Raising progressMarks_ first would claim a batch whose answers may not be in the file.
    start().callsCovered = mostCalls();
    ++progressMarks_;
    // Each mark is counted as a full batch, together with the calls of the earlier starts, so a
    // file is refused as soon as its marks allow more than the limit.
    if (callsOfEarlierStarts_ + mostCalls() > MOST_REPLAY_SERVICE_CALLS) {
      return bad("more service calls than a replay may hold (" +
                 std::to_string(MOST_REPLAY_SERVICE_CALLS) + ")");
    }
    return std::nullopt;
  }

  std::optional<Failure> readMachineEnd() {
    std::uint64_t call = 0;
    std::int64_t status = 0;
    if (!in_.number(call) || !in_.signedNumber(status)) return unread();
    // The call must lie in the batch the last mark began: after three marks, from two batches up
    // to three. The start is left open, so a Stop record may still follow.
    if (call < start().callsCovered || call > mostCalls() || status < 0 || status > 255) {
      return bad("an end of the program that is not one");
    }
    start().machineEndCall = call;
    start().machineEndStatus = static_cast<int>(status);
    return std::nullopt;
  }

  std::optional<Failure> readStop() {
    std::uint64_t calls = 0;
    std::int64_t status = 0;
    bool restart = false;
    if (!flag(restart) || !in_.signedNumber(status) || !in_.number(calls)) return unread();
    if (flagBad_ || status < 0 || status > 255 || calls < start().callsCovered ||
        calls > mostCalls()) {
      return bad("an end of the program that is not one");
    }
    // A Stop does not say whether the driver ran, so this asks about the one kind of fresh start a
    // run makes; the next Start's own flag is tested in readStart().
    if (restart && !startsAfresh(replay_.starts.size() - 1, freshStart(true))) {
      return bad(NO_SUCH_START);
    }
    start().callsCovered = calls;
    start().restart = restart;
    start().status = static_cast<int>(status);
    start().stopped = true;
    return std::nullopt;
  }

  ReplayDecoder& in_;
  Replay& replay_;
  bool flagBad_ = false;
  bool momentBad_ = false;
  bool languageOpen_ = false;  // the start just read may still say its language
  std::int64_t lastMonotonic_ = 0;
  std::int64_t lastTick_ = 0;
  std::int64_t lastMoment_ = 0;
  std::uint64_t nextRead_ = 0;
  std::uint64_t nextPoll_ = 0;
  std::uint64_t progressMarks_ = 0;
  std::uint64_t callsOfEarlierStarts_ = 0;
};

// A last start that asks for a fresh one leaves the run unfinished, so a file that ends between
// the two counts as cut.
bool ended(const Replay& replay) {
  return !replay.starts.empty() && replay.starts.back().stopped && !replay.starts.back().restart;
}

}  // namespace

std::variant<Replay, ReplayFileError> readReplay(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < REPLAY_MAGIC.size() ||
      !std::equal(REPLAY_MAGIC.begin(), REPLAY_MAGIC.end(), bytes.begin())) {
    return ReplayFileError{"not a VORKADEL replay file"};
  }
  ReplayDecoder in(bytes.subspan(REPLAY_MAGIC.size()));
  Replay replay;
  std::uint8_t format = 0;
  if (!in.byte(format)) return ReplayFileError{"the replay is cut inside its header"};
  if (format != REPLAY_FORMAT_VERSION) {
    return ReplayFileError{"a replay of format " + std::to_string(format) +
                           ", this program reads format " + std::to_string(REPLAY_FORMAT_VERSION)};
  }
  if (!in.text(replay.programVersion) || !in.number(replay.startedAt_unixSeconds)) {
    return ReplayFileError{in.overlong() ? "a replay header that is not one"
                                         : "the replay is cut inside its header"};
  }
  // The version is shown to the player as it stands; no program writes one a terminal acts on.
  if (!std::all_of(replay.programVersion.begin(), replay.programVersion.end(),
                   [](char c) { return c >= ' ' && c <= '~'; })) {
    return ReplayFileError{"a replay header that is not one"};
  }
  RecordReader records(in, replay);
  // A Cut failure passes through here: its unfinished record is dropped and the records read
  // before it are kept.
  if (std::optional<Failure> failure = records.readAll(); failure && failure->read == Read::Bad) {
    return ReplayFileError{"a bad replay file: " + failure->message};
  }
  records.endCutStart();
  if (replay.starts.empty()) return ReplayFileError{"the replay is cut before the run began"};
  replay.cut = !ended(replay);
  return replay;
}

}  // namespace vorkadel
