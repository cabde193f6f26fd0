#pragma once
// The window's side of the machine, on the main thread: keyboard events into the type-ahead
// buffer, the latest picture at each refresh, the machine's own keys, and a closed window
// turned into the program's end.

#include <SDL_events.h>

#include <atomic>

#include "platform/sdl/display_window.h"
#include "platform/sdl/real_machine.h"
#include "platform/sdl/trace.h"

namespace vorkadel {

struct WindowParts {
  RealMachine& machine;
  DisplayWindow& display;
  Trace* trace = nullptr;  // nullptr: no trace
};

// Serves the window until gameEnded is set (an SDL event wakes the loop then).
void serveWindow(WindowParts parts, const std::atomic<bool>& gameEnded);

}  // namespace vorkadel
