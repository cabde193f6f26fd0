#pragma once
// vorkadel-script --replay-info: what a replay file says of itself, read but not proved.

#include <iosfwd>
#include <string>

namespace vorkadel {

// Prints the file's header, its starts and the games and totals it claims on `out`; one line
// on `errors` and status 2 for a file that is no replay.
int printReplayInfo(const std::string& path, std::ostream& out, std::ostream& errors);

}  // namespace vorkadel
