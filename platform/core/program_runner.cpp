#include "platform/core/program_runner.h"

#include <algorithm>
#include <exception>
#include <ostream>
#include <string>

#include "platform/core/program_exit.h"

namespace vorkadel {

namespace {

// A report is one line, whatever the failure's text holds.
std::string oneLine(std::string text) {
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

bool startsAfresh(std::size_t start, const ProgramOutcome& ended) {
  return ended.restart && ended.afterDriver && start + 1 < MOST_STARTS_OF_A_RUN;
}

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
    report << "VORKADEL: " << oneLine(failure.what()) << '\n';
    ProgramOutcome outcome;
    outcome.status = UNCAUGHT_ERROR_STATUS;
    return outcome;
  }
}

}  // namespace vorkadel
