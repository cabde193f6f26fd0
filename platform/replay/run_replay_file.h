#pragma once
// This start's replay file on the desktop: a new one in the folder (the recorder's oldest
// beyond the number kept removed), or, at the fresh start after the driver, the run's first
// start's, written on. Without one the game is played unrecorded, after one line to the report.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/replay/replay_file_writer.h"

namespace vorkadel {

struct RunReplayPlace {
  std::filesystem::path folder;
  int keep = 0;                    // replays kept; 0 records nothing
  std::filesystem::path ofTheRun;  // the first start's replay after the driver, else empty
};

std::unique_ptr<ReplayFileWriter> openRunReplay(const RunReplayPlace& place,
                                                const std::string& programVersion,
                                                std::uint64_t startedAt_unixSeconds,
                                                std::ostream& report,
                                                const StartThread& startThread = startStdThread);

}  // namespace vorkadel
