#pragma once
// Hostile and unlucky forms of a recorded one-start replay, as a forger or a damaged disk makes
// them: for the tests of the prover's verdicts and for the benchmark of its bounds.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorkadel::test {

using ReplayBytes = std::vector<std::uint8_t>;

// The bytes without the last start's end (its Stop record): a file cut where the run ended.
ReplayBytes withoutEnd(const ReplayBytes& replay);
// `count` monotonic clock readings more, before the run's end, that the run never asks for.
ReplayBytes withUnaskedAnswers(const ReplayBytes& replay, std::size_t count);
// Cut at `length`, then `marks` Progress records: an idle of 64 service calls a mark.
ReplayBytes cutWithIdle(const ReplayBytes& replay, std::size_t length, std::size_t marks);
// The speed calibration's stopwatch readings replaced by `pairs` of readings 1 ns apart: every
// counted wait of the run becomes as long as a 32-bit count of passes allows.
ReplayBytes withTinyCalibration(const ReplayBytes& replay, std::size_t pairs);
// The first recorded write (the high-score table as the run stored it) claimed to another file,
// or with another first byte, than the run wrote.
enum class ClaimedWrite { OtherFile, OtherByte };
ReplayBytes withChangedWrite(const ReplayBytes& replay, ClaimedWrite change);
// The moment of the run's first key, kept for watching at the run's pace, made later.
ReplayBytes withFirstKeyLater(const ReplayBytes& replay, std::int64_t later_ns);
// The start's first clock reading, and every one after it, `ahead_ns` later.
ReplayBytes withClockAhead(const ReplayBytes& replay, std::int64_t ahead_ns);
// Where the record of the run's first shot begins.
std::size_t firstShotAt(const ReplayBytes& replay);
// The most Progress records that may follow the bytes in a replay.
std::size_t marksLeft(const ReplayBytes& replay);
// A file of the header and chained starts of a Hercules run, each asking to start afresh
// after the driver, `starts` of them (the last without its end).
ReplayBytes chainedStarts(const ReplayBytes& header, std::size_t starts);

}  // namespace vorkadel::test
