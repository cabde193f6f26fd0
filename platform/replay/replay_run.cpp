/*
 * Runs the program again on a recording's answers and tells where the result first departs from
 * it. runReplay() plays the starts in order on one ReplayMachine and collects the shots shown and
 * the files written. firstDifference() then lines these up with the lists that recordedShots() and
 * recordedWrites() draw from the recording. A replay that stops because the recording is cut is
 * judged only on what it reached.
 */
#include "platform/replay/replay_run.h"

#include "platform/core/program_runner.h"
#include "platform/replay/replay_system_calls.h"

namespace vorkadel {

namespace {

std::string shotText(const ShotOutcome& shot) {
  return std::to_string(shot.points) + " points, total " + std::to_string(shot.total);
}

std::string whereText(const ShotOutcome& shot) {
  return "game " + std::to_string(shot.game) + ", shot " + std::to_string(shot.shot);
}

std::optional<std::string> firstShotDifference(const std::vector<ShotOutcome>& recorded,
                                               const std::vector<ShotOutcome>& replayed, bool cut) {
  const std::size_t both = std::min(recorded.size(), replayed.size());
  for (std::size_t i = 0; i < both; ++i) {
    if (recorded[i] == replayed[i]) continue;
    // Which shot it is gets compared first, since points of two different shots say nothing about
    // each other.
    if (recorded[i].game != replayed[i].game || recorded[i].shot != replayed[i].shot) {
      return whereText(recorded[i]) + ": the replay shows " + whereText(replayed[i]) + " instead";
    }
    return whereText(recorded[i]) + ": the recording shows " + shotText(recorded[i]) +
           ", the replay " + shotText(replayed[i]);
  }
  // An extra shot is a difference even in a cut replay; only missing ones are excused by the cut.
  if (replayed.size() > recorded.size()) {
    return whereText(replayed[both]) + ": the replay shows a shot the recording does not have";
  }
  if (recorded.size() > replayed.size() && !cut) {
    return whereText(recorded[both]) + ": the recording shows a shot the replay does not have";
  }
  return std::nullopt;
}

std::optional<std::string> firstWriteDifference(const std::vector<WrittenFile>& recorded,
                                                const std::vector<WrittenFile>& replayed,
                                                bool cut) {
  const std::size_t both = std::min(recorded.size(), replayed.size());
  for (std::size_t i = 0; i < both; ++i) {
    // Writes are matched by position, not by file, so their order counts as well. Messages number
    // them from 1.
    if (recorded[i] == replayed[i]) continue;
    return "write " + std::to_string(i + 1) + " to " + recorded[i].name +
           ": the replay stores other bytes than the recording";
  }
  if (replayed.size() > recorded.size()) {
    return "write " + std::to_string(both + 1) + " to " + replayed[both].name +
           ": the recording has no such write";
  }
  if (recorded.size() > replayed.size() && !cut) {
    return "write " + std::to_string(both + 1) + " to " + recorded[both].name +
           ": the replay does not make it";
  }
  return std::nullopt;
}

}  // namespace

ReplayOutcome runReplay(const Replay& replay, Machine& inner, ShownOutcomes* shown, ReplayMode mode,
                        const std::function<void(Pc&)>& program, std::ostream& report) {
  // One machine serves all the starts, so its shots and writes add up over the whole run, while
  // beginStart() resets its place in the answers.
  ReplayMachine machine(inner, replay, shown, mode);
  ReplaySystemCalls calls(machine);
  ReplayOutcome outcome;
  try {
    for (std::size_t start = 0; start < replay.starts.size(); ++start) {
      machine.beginStart(start);
      // A new Pc for each start, so nothing held in it carries over from the one before.
      Pc pc(machine, calls);
      const ProgramOutcome ended = runProgramStart([&] { program(pc); }, report);
      outcome.status = ended.status;
      if (!ended.restart) break;
      // The program wants another start but the recording has no more: that counts as a cut, not
      // as a difference.
      if (start + 1 == replay.starts.size()) {
        outcome.stopped =
            ReplayStopped{true, "the fresh start after start " + std::to_string(start + 1)};
      }
    }
  } catch (const ReplayStopped& stopped) {
    // The shots and writes made before the stop are still copied out below, so they can be
    // compared.
    outcome.stopped = stopped;
  }
  outcome.shots = machine.shots();
  outcome.written = machine.written();
  return outcome;
}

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

std::vector<ShotOutcome> recordedShots(const Replay& replay) {
  std::vector<ShotOutcome> shots;
  for (const RecordedStart& start : replay.starts) {
    // Joined across starts, in the same order in which the machine gathers its own.
    shots.insert(shots.end(), start.shots.begin(), start.shots.end());
  }
  return shots;
}

std::optional<std::string> firstDifference(const Replay& replay, const ReplayOutcome& outcome) {
  const bool cut = outcome.stopped && outcome.stopped->cut;
  // A stop that is no cut already names the place where the program left the recording, so it goes
  // before any comparison.
  if (outcome.stopped && !cut) return outcome.stopped->what;
  if (auto shot = firstShotDifference(recordedShots(replay), outcome.shots, cut)) return shot;
  if (auto write = firstWriteDifference(recordedWrites(replay), outcome.written, cut)) return write;
  // The replay must hold at least one start here.
  const RecordedStart& last = replay.starts.back();
  // Without a recorded end, last.status is merely its default of 0 and proves nothing.
  if (!cut && last.stopped && last.status != outcome.status) {
    return "the program ends with status " + std::to_string(outcome.status) +
           ", the recorded run with " + std::to_string(last.status);
  }
  return std::nullopt;
}

}  // namespace vorkadel
