#include "platform/sdl/key_input.h"

#include "platform/sdl/key_mapping.h"
#include "platform/video/unicode_cp437.h"

namespace vorkadel {

namespace {

MachineKey machineKey(const SDL_KeyboardEvent& key) {
  const SDL_Scancode code = key.keysym.scancode;
  const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
  if (enter && (key.keysym.mod & KMOD_ALT) != 0) return MachineKey::ToggleFullscreen;
  if (code == SDL_SCANCODE_F5 && (key.keysym.mod & KMOD_CTRL) != 0) return MachineKey::Screenshot;
  return MachineKey::None;
}

// The space bar comes as a key press, so the text's spaces would type it twice.
void typeText(const char* text, RealMachine& machine) {
  for (const char32_t point : decodeUtf8(text)) {
    if (point == U' ') continue;
    if (const std::optional<std::uint8_t> code = unicodeToCp437(point)) {
      machine.typeKey(PcKey::plain(*code));
    }
  }
}

}  // namespace

MachineKey handleKeyEvent(const SDL_Event& event, RealMachine& machine) {
  if (event.type == SDL_TEXTINPUT) {
    typeText(event.text.text, machine);
    return MachineKey::None;
  }
  if (event.type != SDL_KEYDOWN) return MachineKey::None;
  const MachineKey own = machineKey(event.key);
  // A held machine key repeats; only its first press counts.
  if (own != MachineKey::None) return event.key.repeat ? MachineKey::None : own;
  const std::optional<PcKey> key =
      pcKeyForKeyPress(event.key.keysym.scancode, event.key.keysym.mod);
  if (key) machine.typeKey(*key);
  return MachineKey::None;
}

}  // namespace vorkadel
