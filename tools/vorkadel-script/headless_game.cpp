#include "tools/vorkadel-script/headless_game.h"

#include <ostream>

#include "app/main_loop.h"
#include "platform/core/hercules_driver.h"
#include "platform/core/program_runner.h"
#include "platform/files/dos_names.h"

namespace vorkadel {

int runHeadlessVorkadel(VirtualMachine& machine, std::ostream& report) {
  for (;;) {
    if (machine.adapter() == VideoAdapter::Hercules) {
      machine.setHerculesDriverResident(herculesDriverResident());
    }
    Pc pc(machine);
    GameVariables vars;
    Game game{pc, vars};
    const ProgramOutcome outcome = runProgramStart([&game] { runVorkadel(game); }, report);
    if (!outcome.restart) return outcome.status;
    if (!findDosName(outcome.executable)) {
      report << "VORKADEL: cannot start " << outcome.executable
             << " afresh: it is not in the current directory\n";
      return MISSING_EXECUTABLE_STATUS;
    }
  }
}

}  // namespace vorkadel
