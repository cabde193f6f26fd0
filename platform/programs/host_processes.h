#pragma once
// Starting host programs: one to run and wait for, or one to take this process's place.

#include <string>
#include <vector>

namespace vorkadel {

// Starts the program (searched on PATH when it has no '/') with the arguments and waits until
// it ends. 0 once it has run, whatever its exit status; the errno when it could not start.
int runAndWait(const std::string& program, const std::vector<std::string>& arguments);

// Loads the executable that the DOS name names in the current directory in place of this
// process, with argv[0] its path and then the arguments. When it cannot be loaded, prints one
// line on stderr and exits: status 8 when memory is short, 1 otherwise.
[[noreturn]] void replaceProcess(const std::string& dosName,
                                 const std::vector<std::string>& arguments);

}  // namespace vorkadel
