/*
 * Runs the game on a virtual machine start by start, until a start ends without asking for another
 * or a fresh start is refused. One guard object spans the whole loop and points the driver's
 * environment variable at a private temporary folder, so that a marker left during one start can
 * be found by the next.
 */
#include "tools/vorkadel-script/headless_game.h"

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/main_loop.h"
#include "platform/core/host_names.h"
#include "platform/core/program_runner.h"
#include "platform/core/utf8_path.h"
#include "platform/files/dos_names.h"
#include "platform/host/driver_marker.h"

namespace vorkadel {

DriverFolderOfTheRun::DriverFolderOfTheRun() {
  previous_ = environmentValue(DRIVER_FOLDER_VARIABLE);
  // mkdtemp writes the chosen name over the X's in place, hence the mutable string.
  std::string pattern = utf8Name(std::filesystem::temp_directory_path() / "vorkadel-run-XXXXXX");
  if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
  // Without a folder of its own the driver has nowhere to go: it fails as on a full disk.
  ::setenv(DRIVER_FOLDER_VARIABLE, folder_.empty() ? "/nonexistent" : folder_.c_str(), 1);
}

DriverFolderOfTheRun::~DriverFolderOfTheRun() {
  if (previous_) {
    ::setenv(DRIVER_FOLDER_VARIABLE, previous_->c_str(), 1);
  } else {
    ::unsetenv(DRIVER_FOLDER_VARIABLE);
  }
  // The error code keeps a failed removal from throwing, as an exception leaving a destructor
  // would end the program.
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(pathOfUtf8(folder_), ignored);
}

int runHeadlessVorkadel(VirtualMachine& machine, std::ostream& report) {
  const DriverFolderOfTheRun driverFolder;
  for (std::size_t start = 0;; ++start) {
    // Asked again at each start, because the start before may have installed the driver.
    if (machine.adapter() == VideoAdapter::Hercules) {
      machine.setHerculesDriverResident(herculesDriverResident());
    }
    Pc pc(machine);
    const ProgramOutcome outcome = runProgramStart([&pc] { runVorkadel(pc); }, report);
    if (!outcome.restart) return outcome.status;
    if (!startsAfresh(start, outcome)) {
      report << "VORKADEL: " << outcome.executable
             << " starts afresh only once, after the driver\n";
      return MISSING_EXECUTABLE_STATUS;
    }
    machine.setStartedAfterDriver(outcome.afterDriver);
    if (!findDosName(outcome.executable)) {
      report << "VORKADEL: cannot start " << outcome.executable
             << " afresh: it is not in the current directory\n";
      return MISSING_EXECUTABLE_STATUS;
    }
  }
}

}  // namespace vorkadel
