#pragma once
// One start of the program, recorded when there is a recorder: the Pc is built on the
// recording machine and system calls around the given ones, and the start's end is recorded.

#include <functional>
#include <iosfwd>

#include "platform/core/program_runner.h"
#include "platform/pc.h"
#include "platform/replay/replay_recorder.h"

namespace vorkadel {

ProgramOutcome runRecordedStart(Machine& machine, SystemCalls& systemCalls,
                                ReplayRecorder* recorder, ShownOutcomes* shown,
                                const std::function<void(Pc&)>& program, std::ostream& report);

}  // namespace vorkadel
