/*
 * Decides where this start is recorded: nowhere, at the end of the run's existing replay, or in a
 * new file, after which older replays are pruned. A failure to open costs one line on the report
 * and gives nullptr, the same as recording turned off.
 */
#include "platform/replay/run_replay_file.h"

#include <ostream>

#include "platform/replay/replay_pruning.h"

namespace vorkadel {

std::unique_ptr<ReplayFileWriter> openRunReplay(const RunReplayPlace& place,
                                                const std::string& programVersion,
                                                std::uint64_t startedAt_unixSeconds,
                                                std::ostream& report,
                                                const StartThread& startThread) {
  if (place.keep == 0) return nullptr;
  std::string error;
  std::unique_ptr<ReplayFileWriter> writer;
  if (!place.ofTheRun.empty()) {
    writer = ReplayFileWriter::append(place.ofTheRun, report, error, startThread);
  } else {
    writer = ReplayFileWriter::create(place.folder, programVersion, startedAt_unixSeconds, report,
                                      error, startThread);
    // Pruning waits until the new file exists, so that its path can be spared and a failed
    // creation removes no older replay.
    if (writer) pruneReplays(place.folder, place.keep, writer->path());
  }
  if (!writer) report << "VORKADEL: " + error + "; this run is not recorded\n";
  return writer;
}

}  // namespace vorkadel
