#pragma once
// The window's keyboard events turned into PC keys for the type-ahead buffer, apart from the
// machine's own keys, which never reach the game.

#include <SDL_events.h>

#include "platform/sdl/real_machine.h"

namespace vorkadel {

enum class MachineKey { None, ToggleFullscreen, Screenshot };

// Types the event's keys into the machine, or names the machine key it is.
MachineKey handleKeyEvent(const SDL_Event& event, RealMachine& machine);

}  // namespace vorkadel
