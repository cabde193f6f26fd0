#pragma once
// SDL's own virtual game controller, for the tests: its buttons pressed through SDL's event
// queue as a real pad's would be. SDL's game controllers must be initialised.

#include <SDL.h>

namespace vorkadel::test {

class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    // Button i of the virtual joystick is SDL's controller button i.
    desc.button_mask = (1U << desc.nbuttons) - 1;
    desc.name = "VORKADEL test pad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  ~VirtualPad() {
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
  }
  bool attached() const { return joystick_ != nullptr; }
  void set(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }

 private:
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace vorkadel::test
