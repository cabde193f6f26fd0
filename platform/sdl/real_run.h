#pragma once
// The real machine for one start of the program: SDL, a display to show it on, the window, the
// sound and the program's run on its own thread. What runs there, and everything around the
// start (settings, replays, the fresh start), is the desktop's shell's (platform/desktop).

#include <functional>
#include <optional>
#include <string>

#include "platform/core/machine.h"
#include "platform/core/program_runner.h"
#include "platform/sdl/trace.h"
#include "platform/settings/machine_settings.h"

namespace vorkadel {

// What the game thread runs on the machine: a start of the program, or a replay.
using GameRun = std::function<ProgramOutcome(Machine&)>;

// What the machine is told of this start.
struct RealStart {
  bool afterDriver = false;
  bool herculesDriverResident = false;
  Trace* trace = nullptr;  // null: no trace
};

// SDL, from the check for a display to SDL_Quit at the end of the start.
class RealDisplay {
 public:
  RealDisplay() = default;
  RealDisplay(const RealDisplay&) = delete;
  RealDisplay& operator=(const RealDisplay&) = delete;
  ~RealDisplay();

  // Why there is no display to show the game on, or nothing: then game controllers are looked
  // for too. `videoDriverChosen`: the player named SDL's video driver.
  std::optional<std::string> open(bool videoDriverChosen);
  // The program's run on the machine and its window; nothing when no window could be opened
  // (lastError says why).
  std::optional<ProgramOutcome> run(const MachineSettings& settings, const RealStart& start,
                                    const GameRun& run);
  static std::string lastError();
};

}  // namespace vorkadel
