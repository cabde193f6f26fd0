#pragma once
// Runs the program through a recording, start after start, and compares what it showed and
// stored with what the recorded run did.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/replay/replay_file.h"
#include "platform/replay/replay_machine.h"

namespace vorkadel {

struct ReplayOutcome {
  std::vector<ShotOutcome> shots;
  std::vector<WrittenFile> written;
  std::optional<ReplayStopped> stopped;  // a cut, or where the program left the recording
  int status = 0;                        // the program's exit status, when it ended
};

// The program on `inner`, answered from the recording. Failures the program did not catch are
// reported on the stream, as by any runner.
ReplayOutcome runReplay(const Replay& replay, Machine& inner, ShownOutcomes* shown, ReplayMode mode,
                        const std::function<void(Pc&)>& program, std::ostream& report);

// What the recorded run stored, write after write.
std::vector<WrittenFile> recordedWrites(const Replay& replay);
std::vector<ShotOutcome> recordedShots(const Replay& replay);

// The first way in which the replay differs from the recording, worded for the user; nothing
// when every shot, total and stored byte is the same (a cut replay: up to its cut).
std::optional<std::string> firstDifference(const Replay& replay, const ReplayOutcome& outcome);

}  // namespace vorkadel
