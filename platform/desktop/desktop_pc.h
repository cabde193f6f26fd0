#pragma once
// The desktop program's shell around the real machine: the environment, the settings file and
// the command line, the run's replay file, watching a replay, and a fresh start in place of
// this process when the program asks for it.

#include <functional>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/replay/shown_outcomes.h"

namespace vorkadel {

// Exit status when there is no display to open a window on, or the settings are wrong.
inline constexpr int NO_DISPLAY_STATUS = 2;
inline constexpr int BAD_SETTINGS_STATUS = 2;

// Runs one start of the program with its name as started (argv[0]; null: none) and the words of
// its command line after it, recorded into replays/ with the outcomes `shown` reads off the
// screen, or shows a recorded run (--replay); returns its exit status (or replaces the process).
int runOnDesktop(const char* argv0, const std::vector<std::string>& words,
                 const std::function<void(Pc&)>& program, ShownOutcomes& shown);

}  // namespace vorkadel
