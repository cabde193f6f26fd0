#pragma once
// The game on the virtual machine, from its first start to its end.

#include <iosfwd>

#include "platform/headless/virtual_machine.h"

namespace vorkadel {

// Status of a fresh start whose executable is not in the current directory.
inline constexpr int MISSING_EXECUTABLE_STATUS = 1;

// Runs VORKADEL on the machine and returns its exit status. A fresh start (after the driver
// has run) goes on along the same virtual clock with a new Pc, once its executable is found
// in the current directory. The driver is never resident at the first start: with a Hercules
// adapter each start looks for the marker that the driver left in this run's own folder.
// Failures the program did not catch are reported on the stream; VirtualTimeUp passes.
int runHeadlessVorkadel(VirtualMachine& machine, std::ostream& report);

}  // namespace vorkadel
