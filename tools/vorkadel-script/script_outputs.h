#pragma once
// What vorkadel-script writes: pictures and text rows of the screen at virtual moments, and
// the tone log.

#include <string>
#include <vector>

#include "platform/headless/virtual_machine.h"
#include "tools/vorkadel-script/script_options.h"

namespace vorkadel {

// Each output is written when the virtual clock reaches its moment; a file that can't be
// written is reported on stderr and the run goes on.
void scheduleSnapshots(VirtualMachine& machine, const std::vector<TimedOutput>& snapshots);
void scheduleTextDumps(VirtualMachine& machine, const std::vector<TimedOutput>& texts);

// One line per tone: start in seconds, frequency in Hz, length in timer periods.
std::string toneLogText(const std::vector<ScheduledTone>& tones);
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace vorkadel
