/*
 * Keeps a list of the opened game controllers and turns their button presses into PC keys typed
 * into the machine. SDL sends button events only for controllers that are open, so the device
 * events handled here have to reach it before a pad can be played with. The presses of all pads go
 * to the same machine, with no note of which pad they came from.
 */
#include "platform/sdl/pad_input.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/core/pad_buttons.h"

namespace vorkadel {

namespace {

struct ButtonRow {
  SDL_GameControllerButton sdl = SDL_CONTROLLER_BUTTON_INVALID;
  PadButton button = PadButton::South;
};

// SDL names the buttons by an Xbox pad's: A is the south one, whatever the pad prints on it.
constexpr std::array<ButtonRow, 12> BUTTONS{{
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
}};

// Buttons without a row, such as the guide button or a pressed stick, give nullopt and type
// nothing.
std::optional<PadButton> padButton(Uint8 sdlButton) {
  for (const ButtonRow& row : BUTTONS) {
    if (row.sdl == sdlButton) return row.button;
  }
  return std::nullopt;
}

SDL_JoystickID instanceOf(SDL_GameController* pad) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

}  // namespace

bool PadInput::handle(const SDL_Event& event, RealMachine& machine) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // One that cannot be opened is simply not played with.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        pads_.emplace_back(pad);
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // On removal `which` is the joystick's instance id, while on arrival it is a device index;
      // the two are different numbers, so the pad is found by asking each one for its id.
      std::erase_if(pads_,
                    [&](const auto& pad) { return instanceOf(pad.get()) == event.cdevice.which; });
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const std::optional<PadButton> button = padButton(event.cbutton.button)) {
        // A button may have no PC key; its press is then used up without typing.
        if (const std::optional<PcKey> key = pcKeyForPadButton(*button)) machine.typeKey(*key);
      }
      return true;
    case SDL_CONTROLLERBUTTONUP:
      // Releases type nothing, but count as handled.
      return true;
    default:
      // False leaves the event to the caller.
      return false;
  }
}

}  // namespace vorkadel
