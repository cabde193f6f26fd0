#include "platform/core/program_runner.h"

#include <exception>
#include <ostream>

#include "platform/core/program_exit.h"

namespace vorkadel {

ProgramOutcome runProgramStart(const std::function<void()>& program, std::ostream& report) {
  try {
    program();
    return ProgramOutcome{};
  } catch (const ProgramEnd& end) {
    ProgramOutcome outcome;
    outcome.status = end.status;
    return outcome;
  } catch (const ProgramRestart& restart) {
    ProgramOutcome outcome;
    outcome.restart = true;
    outcome.executable = restart.executable;
    outcome.afterDriver = restart.afterDriver;
    return outcome;
  } catch (const std::exception& failure) {
    // UncaughtError among them; any other would otherwise end the thread in std::terminate
    // with the window still open.
    report << "VORKADEL: " << failure.what() << '\n';
    ProgramOutcome outcome;
    outcome.status = UNCAUGHT_ERROR_STATUS;
    return outcome;
  }
}

}  // namespace vorkadel
