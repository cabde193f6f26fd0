/*
 * Plays a recording through the program and looks for the first way in which the two part.
 * runReplay puts a replaying machine, file calls and program starter in place of the real ones,
 * runs the starts in turn and gathers what was shown, stored and how each start ended.
 * firstDifference then sets that outcome beside the recording: first an early stop, then the
 * outcomes shown, the writes and the endings. In a cut replay, running out of answers is not
 * itself a difference.
 */
#include "platform/replay/replay_run.h"

#include "platform/core/program_runner.h"
#include "platform/replay/replay_program_starter.h"
#include "platform/replay/replay_system_calls.h"

namespace vorkadel {

namespace {

// Compares the writes pair by pair in the order they were made, and only then the counts. With 3
// recorded and 2 replayed that all match, the words name write 3 as the one not reached.
std::optional<std::string> firstWriteDifference(const std::vector<WrittenFile>& recorded,
                                                const std::vector<WrittenFile>& replayed,
                                                bool cut) {
  const std::size_t both = std::min(recorded.size(), replayed.size());
  for (std::size_t i = 0; i < both; ++i) {
    if (recorded[i] == replayed[i]) continue;
    return "write " + std::to_string(i + 1) + " to " + recorded[i].name +
           ": the replay stores other bytes than the recording";
  }
  // A cut recording may have lost its last writes, so more writes in the replay prove nothing
  // then.
  if (replayed.size() > recorded.size() && !cut) {
    return "write " + std::to_string(both + 1) + " to " + replayed[both].name +
           ": the recording has no such write";
  }
  if (recorded.size() > replayed.size()) {
    return "write " + std::to_string(both + 1) + " to " + recorded[both].name + ": " +
           unreachedClaim(cut);
  }
  return std::nullopt;
}

std::string endingText(bool restart, int status) {
  return restart ? "starts afresh" : "ends with status " + std::to_string(status);
}

// Each start whose end is recorded ends as recorded.
std::optional<std::string> firstEndingDifference(const Replay& replay,
                                                 const std::vector<ProgramOutcome>& endings) {
  // Only starts that both sides have are compared; a start the replay broke off has no ending in
  // the list.
  for (std::size_t i = 0; i < std::min(endings.size(), replay.starts.size()); ++i) {
    const RecordedStart& recorded = replay.starts[i];
    const ProgramOutcome& ended = endings[i];
    // The recording holds no end for this start, so there is nothing to hold the replay to.
    if (!recorded.stopped) continue;
    // The status counts only when neither side starts afresh: two fresh starts with statuses 0 and
    // 1 are the same, two ends with them are not.
    const bool same =
        recorded.restart == ended.restart && (ended.restart || recorded.status == ended.status);
    if (same) continue;
    return "start " + std::to_string(i + 1) + ": the program " +
           endingText(ended.restart, ended.status) + ", the recorded run " +
           endingText(recorded.restart, recorded.status);
  }
  return std::nullopt;
}

}  // namespace

ReplayOutcome runReplay(const Replay& replay, Machine& inner, ShownOutcomes* shown, ReplayMode mode,
                        const std::function<void(Pc&)>& program, std::ostream& report) {
  // One machine serves all the starts, so what was shown and written gathers over the whole run;
  // the file calls and the starter both draw on it.
  ReplayMachine machine(inner, replay, shown, mode);
  ReplaySystemCalls calls(machine);
  ReplayProgramStarter starter(machine);
  ReplayOutcome outcome;
  try {
    for (std::size_t start = 0; start < replay.starts.size(); ++start) {
      // The start's first key may be waited for already, which a viewer can end.
      outcome.endings.push_back(runProgramStart(
          [&] {
            // Called inside the guarded run, so that whatever it throws is handled as if the
            // program had thrown it.
            machine.beginStart(start);
            Pc pc(machine, calls, starter);
            program(pc);
          },
          report));
      machine.endStart();
      // A start that ends for good ends the replay, even when the recording holds further starts.
      if (!startsAfresh(start, outcome.endings.back())) break;
      // The program wants one more start than the cut recording has: with 2 starts, it stops at
      // "the fresh start after start 2".
      if (start + 1 == replay.starts.size() && replay.cut) {
        outcome.stopped =
            ReplayStopped{true, "the fresh start after start " + std::to_string(start + 1)};
      }
    }
    // The program ended where the recording of its end is lost.
    if (replay.cut && !outcome.stopped && !machine.stopped()) {
      // The ending just added is the last in the list, so the list's size is that start's number
      // counted from 1.
      outcome.stopped =
          ReplayStopped{true, "the end of start " + std::to_string(outcome.endings.size())};
    }
  } catch (const ReplayStopped& stopped) {
    // A stop thrown out of a start leaves it without an ending, but what was shown and written
    // before it is still gathered below.
    outcome.stopped = stopped;
  }
  outcome.shown = machine.shown();
  outcome.written = machine.written();
  return outcome;
}

// The order is start by start and, within one, as the answers were recorded, since
// firstWriteDifference matches writes by position.
std::vector<WrittenFile> recordedWrites(const Replay& replay) {
  std::vector<WrittenFile> writes;
  for (const RecordedStart& start : replay.starts) {
    for (const FileAnswer& answer : start.files) {
      if (answer.kind == FileCallKind::Pwrite) {
        writes.push_back({answer.name, answer.offset, answer.bytes});
      }
    }
  }
  return writes;
}

std::vector<ShownOutcome> recordedOutcomes(const Replay& replay) {
  std::vector<ShownOutcome> shown;
  for (const RecordedStart& start : replay.starts) {
    shown.insert(shown.end(), start.shown.begin(), start.shown.end());
  }
  return shown;
}

// Beyond the cut, the recording's answers ran out before the claim.
std::string unreachedClaim(bool cut) {
  return cut ? "the recording's answers end before this claim of it"
             : "the replay does not reach it";
}

std::optional<std::string> firstDifference(const Replay& replay, const ReplayOutcome& outcome,
                                           const OutcomeDifference& outcomeDifference) {
  const bool cut = outcome.stopped && outcome.stopped->cut;
  // A stop that is no cut is reported before any comparison, as the outcomes and writes after it
  // would be lacking only because of it.
  if (outcome.stopped && !cut) return outcome.stopped->what;
  if (auto shown = outcomeDifference(recordedOutcomes(replay), outcome.shown, cut)) return shown;
  if (auto write = firstWriteDifference(recordedWrites(replay), outcome.written, cut)) {
    return write;
  }
  if (auto ending = firstEndingDifference(replay, outcome.endings)) return ending;
  return std::nullopt;
}

}  // namespace vorkadel
