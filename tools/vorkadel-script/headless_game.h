#pragma once
// The game on the virtual machine, from its first start to its end.

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/headless/virtual_machine.h"

namespace vorkadel {

// The driver's marker of one run: in a fresh private folder named to the driver through the
// environment and removed at the end, so that the player's real marker is never read or
// written and every run starts without the driver.
class DriverFolderOfTheRun {
 public:
  DriverFolderOfTheRun();
  ~DriverFolderOfTheRun();
  DriverFolderOfTheRun(const DriverFolderOfTheRun&) = delete;
  DriverFolderOfTheRun& operator=(const DriverFolderOfTheRun&) = delete;

 private:
  std::optional<std::string> previous_;
  std::string folder_;
};

// Status of a fresh start that cannot be made: its executable is not in the current directory,
// or the run has made its one fresh start.
inline constexpr int MISSING_EXECUTABLE_STATUS = 1;

// Runs VORKADEL on the machine and returns its exit status. A fresh start (after the driver
// has run) goes on along the same virtual clock with a new Pc, once its executable is found
// in the current directory. The driver is never resident at the first start: with a Hercules
// adapter each start looks for the marker that the driver left in this run's own folder.
// Failures the program did not catch are reported on the stream; VirtualTimeUp passes.
int runHeadlessVorkadel(VirtualMachine& machine, std::ostream& report);

}  // namespace vorkadel
