/*
 * Runs one start of the program on a Pc, built either on the given machine and system calls or on
 * recording wrappers around them. The Pc lives inside the callback, so the wrappers outlive it.
 */
#include "platform/replay/recorded_start.h"

#include "platform/replay/recording_machine.h"
#include "platform/replay/recording_system_calls.h"

namespace vorkadel {

ProgramOutcome runRecordedStart(Machine& machine, SystemCalls& systemCalls,
                                ReplayRecorder* recorder, ShownOutcomes* shown,
                                const std::function<void(Pc&)>& program, std::ostream& report) {
  if (recorder == nullptr) {
    return runProgramStart(
        [&] {
          Pc pc(machine, systemCalls);
          program(pc);
        },
        report);
  }
  RecordingMachine recording(machine, *recorder, shown);
  RecordingSystemCalls recordingCalls(systemCalls, *recorder);
  const ProgramOutcome outcome = runProgramStart(
      [&] {
        Pc pc(recording, recordingCalls);
        program(pc);
      },
      report);
  // Must follow the run: only then are the outcome and the count of calls final.
  recording.stop(outcome.restart, outcome.status);
  return outcome;
}

}  // namespace vorkadel
