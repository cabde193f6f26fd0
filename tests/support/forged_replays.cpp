/*
 * Builds altered replays by editing the bytes of a recorded one, so that whatever is not changed
 * on purpose stays as it was. The helpers find their place either by reading the replay and
 * encoding the wanted fields again to search for them, or by counting on from the header. An
 * encoded number has no fixed length, so a changed one is cut out and spliced in anew rather than
 * overwritten. Clock readings are stored as differences from the one before, so one edit moves
 * those that follow.
 */
#include "tests/support/forged_replays.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "platform/replay/replay_file.h"
#include "platform/replay/replay_format.h"
#include "platform/replay/replay_recorder.h"

namespace vorkadel::test {

namespace {

// Plain bytes, since these tags are compared with and inserted into raw replay bytes without an
// encoder.
constexpr auto PROGRESS = static_cast<std::uint8_t>(ReplayTag::Progress);
constexpr auto MONOTONIC = static_cast<std::uint8_t>(ReplayTag::Monotonic);

// The bytes of the last start's Stop record, which ends the file.
ReplayBytes endRecord(const ReplayBytes& replay) {
  const auto read = readReplay(replay);
  if (!std::holds_alternative<Replay>(read)) throw std::invalid_argument("not a replay");
  const RecordedStart& last = std::get<Replay>(read).starts.back();
  ReplayEncoder end;
  end.tag(ReplayTag::Stop);
  end.byte(last.restart ? 1 : 0);
  end.signedNumber(last.status);
  end.number(last.callsCovered);
  // Compared from the last byte backwards: callers cut off as many bytes as this record has, which
  // is right only if it is the very tail of the file.
  if (!std::equal(end.bytes().rbegin(), end.bytes().rend(), replay.rbegin())) {
    throw std::invalid_argument("the replay does not end with its start's end");
  }
  // The encoder hands out a reference to its own buffer, so without the move the bytes would be
  // copied.
  return std::move(end.bytes());
}

// Where the records begin: behind the header, which ends with the start time.
std::size_t firstRecord(const ReplayBytes& replay) {
  // Skips the magic and the one byte behind it. The two fields after that vary in length, so they
  // are decoded and encoded again, and the size of the new encoding gives their length in the
  // file.
  ReplayDecoder in(std::span<const std::uint8_t>(replay).subspan(REPLAY_MAGIC.size() + 1));
  std::string version;
  std::uint64_t startedAt = 0;
  in.text(version);
  in.number(startedAt);
  ReplayEncoder header;
  header.text(version);
  header.number(startedAt);
  return REPLAY_MAGIC.size() + 1 + header.bytes().size();
}

// The bytes with the signed number at `at` made larger by `later`.
ReplayBytes withNumberLater(const ReplayBytes& replay, std::size_t at, std::int64_t later) {
  ReplayDecoder in(std::span<const std::uint8_t>(replay).subspan(at));
  std::int64_t change = 0;
  in.signedNumber(change);
  // The old value is encoded only to learn how many bytes it fills, because the tail is picked up
  // right behind it. The new value may take more bytes.
  ReplayEncoder was;
  was.signedNumber(change);
  ReplayEncoder now;
  now.signedNumber(change + later);
  ReplayBytes forged(replay.begin(), replay.begin() + static_cast<std::ptrdiff_t>(at));
  forged.insert(forged.end(), now.bytes().begin(), now.bytes().end());
  forged.insert(forged.end(), replay.begin() + static_cast<std::ptrdiff_t>(at + was.bytes().size()),
                replay.end());
  return forged;
}

}  // namespace

ReplayBytes withoutEnd(const ReplayBytes& replay) {
  return ReplayBytes(replay.begin(),
                     replay.end() - static_cast<std::ptrdiff_t>(endRecord(replay).size()));
}

ReplayBytes withUnaskedAnswers(const ReplayBytes& replay, std::size_t count) {
  ReplayBytes forged = withoutEnd(replay);
  // An hour after the run's last reading, beyond every moment of it, then no later.
  ReplayEncoder readings;
  readings.tag(ReplayTag::Monotonic);
  // This first reading is written outside the loop, so a count of 0 still adds one. The others
  // carry a difference of 0 and repeat the same moment.
  readings.signedNumber(std::int64_t{3600} * 1'000'000'000);
  for (std::size_t i = 1; i < count; ++i)
    readings.bytes().insert(readings.bytes().end(), {MONOTONIC, 0});
  forged.insert(forged.end(), readings.bytes().begin(), readings.bytes().end());
  const ReplayBytes end = endRecord(replay);
  forged.insert(forged.end(), end.begin(), end.end());
  return forged;
}

ReplayBytes cutWithIdle(const ReplayBytes& replay, std::size_t length, std::size_t marks) {
  // The length must not exceed the size of the replay. A mark is its tag byte alone, so repeating
  // that byte makes whole records.
  ReplayBytes forged(replay.begin(), replay.begin() + static_cast<std::ptrdiff_t>(length));
  forged.insert(forged.end(), marks, PROGRESS);
  return forged;
}

// The calibration is the start's first records: pairs of readings around its counting loop. The
// forged readings end where the recorded ones did, 1 ns apart, so that the rest of the run's
// readings and moments stay as they were.
ReplayBytes withTinyCalibration(const ReplayBytes& replay, std::size_t pairs) {
  // The start's record is its tag and three more bytes, the form chainedStarts writes; a longer
  // one would put every position below off.
  constexpr std::size_t START_RECORD = 4;
  std::size_t at = firstRecord(replay) + START_RECORD;
  ReplayBytes forged(replay.begin(), replay.begin() + static_cast<std::ptrdiff_t>(at));
  std::int64_t end_ns = 0;
  // Walks over the unbroken run of readings at the start and adds up their differences, which
  // gives the moment of the last one. The first record of another kind ends it.
  while (at < replay.size() && replay[at] == MONOTONIC) {
    ReplayDecoder in(std::span<const std::uint8_t>(replay).subspan(at + 1));
    std::int64_t change = 0;
    in.signedNumber(change);
    end_ns += change;
    ReplayEncoder value;
    value.signedNumber(change);
    at += 1 + value.bytes().size();
  }
  const auto readings = static_cast<std::int64_t>(2 * pairs);
  ReplayEncoder tiny;
  for (std::int64_t reading = 0; reading < readings; ++reading) {
    tiny.tag(ReplayTag::Monotonic);
    // The differences must add up to end_ns again. With 2 pairs and an end of 1000 the first is
    // 997, then three of 1 lead to 998, 999 and 1000. At least one pair is needed, or the sum is
    // lost and later readings shift.
    tiny.signedNumber(reading == 0 ? end_ns - readings + 1 : 1);
  }
  forged.insert(forged.end(), tiny.bytes().begin(), tiny.bytes().end());
  forged.insert(forged.end(), replay.begin() + static_cast<std::ptrdiff_t>(at), replay.end());
  return forged;
}

ReplayBytes withChangedWrite(const ReplayBytes& replay, ClaimedWrite change) {
  const auto read = readReplay(replay);
  if (!std::holds_alternative<Replay>(read)) throw std::invalid_argument("not a replay");
  for (const FileAnswer& answer : std::get<Replay>(read).starts.front().files) {
    if (answer.kind != FileCallKind::Pwrite) continue;
    // The fields without their tag, in the order the record holds them, serve as the pattern to
    // search for. Only the first write of the first start is tried.
    ReplayEncoder fields;
    fields.text(answer.name);
    fields.signedNumber(answer.offset);
    fields.data(answer.bytes);
    ReplayBytes forged = replay;
    const auto at =
        std::search(forged.begin(), forged.end(), fields.bytes().begin(), fields.bytes().end());
    if (at == forged.end()) break;
    // The name's first letter, or the first byte written.
    const std::size_t changed =
        change == ClaimedWrite::OtherFile ? 1 : fields.bytes().size() - answer.bytes.size();
    // Flipping the lowest bit always gives a different byte and keeps the length, so the records
    // behind it still decode.
    at[static_cast<std::ptrdiff_t>(changed)] ^= 1;
    return forged;
  }
  throw std::invalid_argument("the replay records no write");
}

ReplayBytes withFirstKeyLater(const ReplayBytes& replay, std::int64_t later_ns) {
  const auto read = readReplay(replay);
  if (!std::holds_alternative<Replay>(read)) throw std::invalid_argument("not a replay");
  // A run without keys ends here with std::out_of_range.
  const KeyAnswer& key = std::get<Replay>(read).starts.front().keys.at(0);
  // Encodes the key's record up to its moment, so the end of the match is where the number to
  // change begins.
  ReplayEncoder fields;
  fields.tag(ReplayTag::Key);
  fields.number(key.poll);
  fields.byte(key.key.character);
  fields.byte(key.key.scanCode);
  const auto at =
      std::search(replay.begin(), replay.end(), fields.bytes().begin(), fields.bytes().end());
  if (at == replay.end()) throw std::invalid_argument("the first key is not found");
  return withNumberLater(
      replay, static_cast<std::size_t>(at - replay.begin()) + fields.bytes().size(), later_ns);
}

ReplayBytes withClockAhead(const ReplayBytes& replay, std::int64_t ahead_ns) {
  constexpr std::size_t START_RECORD = 4;
  const std::size_t at = firstRecord(replay) + START_RECORD;
  if (replay.at(at) != MONOTONIC) throw std::invalid_argument("no reading opens the start");
  // One byte further on, behind the tag, lies the reading's number.
  return withNumberLater(replay, at + 1, ahead_ns);
}

std::size_t firstShotAt(const ReplayBytes& replay) {
  const std::uint8_t shot1[] = {static_cast<std::uint8_t>(ReplayTag::Shown), 1, 2};
  // If the pattern does not occur, the result is the size of the replay.
  return static_cast<std::size_t>(
      std::search(replay.begin(), replay.end(), std::begin(shot1), std::end(shot1)) -
      replay.begin());
}

std::size_t marksLeft(const ReplayBytes& replay) {
  const auto read = readReplay(replay);
  if (!std::holds_alternative<Replay>(read)) throw std::invalid_argument("not a replay");
  std::uint64_t calls = 0;
  for (const RecordedStart& start : std::get<Replay>(read).starts) calls += start.callsCovered;
  // Rounds down, as a part of a batch earns no mark: at 64 calls a batch, 200 calls left allow 3
  // marks.
  return static_cast<std::size_t>((MOST_REPLAY_SERVICE_CALLS - calls) /
                                  ReplayRecorder::CALLS_PER_BATCH);
}

ReplayBytes chainedStarts(const ReplayBytes& header, std::size_t starts) {
  ReplayBytes forged = header;
  for (std::size_t start = 0; start < starts; ++start) {
    // Only the first start is not marked as following the driver.
    const std::uint8_t afterDriver = start > 0 ? 1 : 0;
    forged.insert(forged.end(),
                  {static_cast<std::uint8_t>(ReplayTag::Start), 1, afterDriver, afterDriver});
    if (start + 1 < starts) {
      // The Stop has the layout endRecord writes: restart 1, status 0, calls 0. Three starts thus
      // add 4 + 5 + 4 + 5 + 4 = 22 bytes.
      forged.insert(forged.end(), {PROGRESS, static_cast<std::uint8_t>(ReplayTag::Stop), 1, 0, 0});
    }
  }
  return forged;
}

}  // namespace vorkadel::test
