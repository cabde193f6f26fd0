/*
 * Carries out the program's requests to run a command, restart or end. A command is checked, then
 * passed to the starter, whose errno becomes one of the game's errors. Restarting and ending close
 * the files, then leave by an exception that carries what comes next.
 */
#include "platform/programs/programs.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/core/host_names.h"
#include "platform/core/program_exit.h"
#include "platform/programs/dos_commands.h"
#include "platform/programs/host_processes.h"
#include "platform/programs/host_shell.h"

namespace vorkadel {

namespace {

std::string commandInterpreter() {
  const std::optional<std::string> comspec = environmentValue("COMSPEC");
  // An empty COMSPEC counts as unset.
  return comspec && !comspec->empty() ? *comspec : defaultInterpreter();
}

class HostProgramStarter final : public ProgramStarter {
 public:
  int runAndWait(std::string_view command) override {
    // Qualified, because the member of the same name hides the free function.
    return vorkadel::runAndWait(commandInterpreter(), interpreterArguments(hostCommandOf(command)));
  }
};

}  // namespace

ProgramStarter& hostProgramStarter() {
  static HostProgramStarter starter;
  return starter;
}

void Programs::runProgram(std::string_view command) {
  // A NUL cannot travel in a command line at all.
  if (command.size() > MAX_COMMAND_CHARACTERS || command.find('\0') != std::string_view::npos) {
    // A command of 124 characters passes, one of 125 is refused before the starter sees it.
    return errors_.raise(error::ILLEGAL_FUNCTION_CALL);
  }
  const int failure = starter_.runAndWait(command);
  if (failure == 0) return;
  errors_.raise(failure == ENOMEM ? error::OUT_OF_MEMORY : error::ILLEGAL_FUNCTION_CALL);
}

void Programs::restartProgram(std::string_view executable, bool afterDriver) {
  // Checked before closeAll, so a bad name closes no files.
  if (!isWellFormedProgramName(executable)) return errors_.raise(error::BAD_FILE_NAME);
  files_.closeAll();
  throw ProgramRestart{std::string(executable), afterDriver};
}

void Programs::endProgram() {
  files_.closeAll();
  throw ProgramEnd{0};
}

}  // namespace vorkadel
