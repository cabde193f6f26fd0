#pragma once
// The emulated PC as the game sees it: every service, for one start of the program.
// A fresh start makes a new Pc on the same Machine, so nothing is carried over.

#include "platform/core/clock.h"
#include "platform/core/counting_loop.h"
#include "platform/core/errors.h"
#include "platform/core/keyboard.h"
#include "platform/core/machine.h"
#include "platform/core/random_unit.h"
#include "platform/core/speaker.h"
#include "platform/files/files.h"
#include "platform/files/system_calls.h"
#include "platform/programs/programs.h"
#include "platform/video/screen.h"

namespace vorkadel {

struct Pc {
  explicit Pc(Machine& pcMachine) : Pc(pcMachine, hostSystemCalls()) {}
  // With other system calls for the files than the real ones (tests inject failures), and
  // another starter of programs (a replay's).
  Pc(Machine& pcMachine, SystemCalls& systemCalls, ProgramStarter& starter = hostProgramStarter())
      : screen(pcMachine, errors),
        keyboard(pcMachine),
        speaker(pcMachine, errors),
        clock(pcMachine),
        countingLoop(pcMachine),
        files(errors, systemCalls),
        programs(errors, files, pcMachine.startedAfterDriver(), starter),
        language(pcMachine.language()) {}

  // The machine stays behind the services: a step reaches the hardware only through them.
  Errors errors;
  Screen screen;
  Keyboard keyboard;
  Speaker speaker;
  Clock clock;
  RandomGenerator random;
  CountingLoop countingLoop;
  Files files;
  Programs programs;
  // The language the game's texts are shown in, the machine's for the whole start.
  Language language = Language::Dutch;
};

}  // namespace vorkadel
