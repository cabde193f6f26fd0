#pragma once
// Runs the program through a recording, start after start, and compares what it showed and
// stored with what the recorded run did.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/program_runner.h"
#include "platform/pc.h"
#include "platform/replay/replay_file.h"
#include "platform/replay/replay_machine.h"

namespace vorkadel {

struct ReplayOutcome {
  std::vector<ShownOutcome> shown;
  std::vector<WrittenFile> written;
  std::vector<ProgramOutcome> endings;   // each start's that ended, in order
  std::optional<ReplayStopped> stopped;  // a cut, or where the program left the recording
};

// The program on `inner`, answered from the recording, start after start as a run makes them;
// it runs no host program. Failures the program did not catch are reported on the stream, as by
// any runner.
ReplayOutcome runReplay(const Replay& replay, Machine& inner, ShownOutcomes* shown, ReplayMode mode,
                        const std::function<void(Pc&)>& program, std::ostream& report);

// What the recorded run stored, write after write, and showed, outcome after outcome.
std::vector<WrittenFile> recordedWrites(const Replay& replay);
std::vector<ShownOutcome> recordedOutcomes(const Replay& replay);

// The program's words for the first way in which the replay's outcomes differ from the
// recording's (`cut`: of a cut replay), or nothing.
using OutcomeDifference =
    std::function<std::optional<std::string>(const std::vector<ShownOutcome>& recorded,
                                             const std::vector<ShownOutcome>& replayed, bool cut)>;

// The first way in which the replay differs from the recording, worded for the user; nothing
// when every outcome, stored byte and end of a start is the same and every answer was used.
// A cut replay is the same up to its cut, and holds no claim beyond what its answers reach.
std::optional<std::string> firstDifference(const Replay& replay, const ReplayOutcome& outcome,
                                           const OutcomeDifference& outcomeDifference);
// The words for a claim of the recording that the replay does not reach.
std::string unreachedClaim(bool cut);

}  // namespace vorkadel
