#pragma once
// vorkadel-script --replay: a recorded run on the virtual machine, proved against what the
// recording says the real machine showed and stored.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>

#include "platform/headless/virtual_machine.h"

namespace vorkadel {

inline constexpr int REPLAY_PROVEN_STATUS = 0;
inline constexpr int REPLAY_DIFFERS_STATUS = 1;
inline constexpr int REPLAY_BAD_FILE_STATUS = 2;
// A cut replay (a killed game) whose every claim up to its cut holds: not a whole run.
inline constexpr int REPLAY_CUT_STATUS = 3;

// Prints each game's shots and total, the stored high-score table and the verdict on `out`;
// one line on `errors` for a file that cannot be proved. Returns one of the statuses above.
int proveReplayBytes(std::span<const std::uint8_t> bytes, const std::string& name,
                     VirtualMachine& machine, std::ostream& out, std::ostream& errors);
// The moment in UTC, as a replay's header gives it.
std::string utcText(std::uint64_t unixSeconds);

int proveReplayFile(const std::string& path, VirtualMachine& machine, std::ostream& out,
                    std::ostream& errors);

}  // namespace vorkadel
