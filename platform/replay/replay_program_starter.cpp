#include "platform/replay/replay_program_starter.h"

#include <cerrno>

namespace vorkadel {

// A start that ended without a fresh one could not run the command; a cut one is answered as
// if it ran, and the replay is cut where the fresh start would begin.
int ReplayProgramStarter::runAndWait(std::string_view /*command*/) {
  const RecordedStart& start = machine_.recordedStart();
  if (machine_.stopped() || (start.stopped && !start.restart)) return ENOENT;
  return 0;
}

}  // namespace vorkadel
