#include "platform/web/web_pc.h"

#include <iostream>

#include "platform/core/program_runner.h"
#include "platform/web/page_address.h"
#include "platform/web/page_frames.h"
#include "platform/web/page_keyboard.h"
#include "platform/web/page_pads.h"
#include "platform/web/page_session.h"
#include "platform/web/page_system_calls.h"
#include "platform/web/web_machine.h"

namespace vorkadel {

// A fresh start (after the Hercules driver has run) makes a new Pc on the same machine, which
// looks at the driver's marker again and is told that the start before ran the driver; the
// page and its settings stay.
int runOnWebPage(const std::function<void(Pc&)>& program) {
  pageOpenGameFolder();
  useThePagesCommandInterpreter();
  WebMachine machine(takeAddressSettings().adapter);
  PageFrames frames(machine);
  const PageKeyboard keyboard(machine);
  const PagePads pads(machine);
  machine.warmUpCountingLoop();
  for (;;) {
    machine.setHerculesDriverResident(pageDriverResident());
    const ProgramOutcome outcome = runProgramStart(
        [&] {
          Pc pc(machine, pageSystemCalls());
          program(pc);
        },
        std::cerr);
    if (outcome.restart) {
      machine.setStartedAfterDriver(outcome.afterDriver);
      continue;
    }
    frames.refresh();
    pageProgramEnded(outcome.status);
    return outcome.status;
  }
}

}  // namespace vorkadel
