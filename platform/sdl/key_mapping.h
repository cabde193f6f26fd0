#pragma once
// The keys that reach the game by their key press rather than as typed text: the control
// characters and the special keys with their PC scan codes.

#include <SDL_keyboard.h>

#include <optional>

#include "platform/core/pc_key.h"

namespace vorkadel {

// The PC key for a key press; nullopt for keys that arrive as text (letters, digits,
// punctuation, keypad digits with NumLock on) or that gave nothing on a PC.
std::optional<PcKey> pcKeyForKeyPress(SDL_Scancode scancode, Uint16 modifiers);

}  // namespace vorkadel
