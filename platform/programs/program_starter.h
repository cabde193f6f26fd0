#pragma once
// Where a command the program runs goes: to the host's command interpreter, or, in a replay,
// to the recording, which says whether the recorded run's command ran; no host program then.

#include <string_view>

namespace vorkadel {

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Runs the command line and waits: 0 once it has run, whatever its status; else the errno of
  // its failure to start (ENOMEM when memory was short).
  virtual int runAndWait(std::string_view command) = 0;
};

// The command interpreter COMSPEC names, else the host's own.
ProgramStarter& hostProgramStarter();

}  // namespace vorkadel
