#pragma once
// How the running program leaves: thrown by the program services and by the machine, caught by
// the backend's runner, so that the game's stack unwinds and files get closed.

#include <string>

namespace vorkadel {

// The program ends with this exit status (endProgram, or a closed window).
struct ProgramEnd {
  int status = 0;
};

// The named executable is to start afresh in place of the running program.
struct ProgramRestart {
  std::string executable;
  bool afterDriver = false;  // this start ran the Hercules driver; the fresh one is told so
};

}  // namespace vorkadel
