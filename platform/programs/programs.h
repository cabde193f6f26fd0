#pragma once
// Running another program, starting this one afresh, ending it.

#include <string_view>

#include "platform/core/errors.h"
#include "platform/files/files.h"
#include "platform/programs/program_starter.h"

namespace vorkadel {

class Programs {
 public:
  // startedAfterDriver: what the backend's runner was told of the start before this one.
  Programs(Errors& errors, Files& files, bool startedAfterDriver,
           ProgramStarter& starter = hostProgramStarter())
      : errors_(errors),
        files_(files),
        starter_(starter),
        startedAfterDriver_(startedAfterDriver) {}

  // Whether the start before this one ran the Hercules driver and then started this one.
  bool startedAfterDriver() const { return startedAfterDriver_; }

  // Runs the command through the starter (the command interpreter: COMSPEC, else /bin/sh) and
  // waits.
  // [7] when memory is short to start it, [5] for any other failure to start it.
  void runProgram(std::string_view command);
  // Throws ProgramRestart, which tells the fresh start whether this one ran the Hercules
  // driver; [64] for a malformed executable name.
  void restartProgram(std::string_view executable, bool afterDriver = false);
  // Closes the files and throws ProgramEnd{0}.
  [[noreturn]] void endProgram();

 private:
  Errors& errors_;
  Files& files_;
  ProgramStarter& starter_;
  bool startedAfterDriver_ = false;
};

}  // namespace vorkadel
