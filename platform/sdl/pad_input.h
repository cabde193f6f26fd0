#pragma once
// The game controllers SDL finds, opened as they come and closed as they go; their button
// presses typed into the machine as the keys the pad's rule gives them.

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <memory>
#include <vector>

#include "platform/sdl/real_machine.h"

namespace vorkadel {

class PadInput {
 public:
  // True when the event was a controller's (a button, or one plugged in or out).
  bool handle(const SDL_Event& event, RealMachine& machine);

 private:
  struct Close {
    void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
  };
  std::vector<std::unique_ptr<SDL_GameController, Close>> pads_;
};

}  // namespace vorkadel
