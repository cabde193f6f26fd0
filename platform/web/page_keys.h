#pragma once
// The page's key presses (the DOM's KeyboardEvent.key and modifiers) turned into the keys a PC
// keyboard delivered, apart from the machine's own keys, which never reach the game. Pure, so
// that it is tested natively.

#include <optional>
#include <string_view>

#include "platform/core/pad_buttons.h"
#include "platform/core/pc_key.h"

namespace vorkadel {

struct PageKeyPress {
  std::string_view key;  // KeyboardEvent.key: "a", "é", " ", "Enter", "ArrowLeft", "Dead", ...
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

struct PageKeyMeaning {
  std::optional<PcKey> pcKey;     // the key for the type-ahead buffer
  bool toggleFullscreen = false;  // Alt+Enter
};

// Text becomes its code page 437 character (nothing when that code page lacks it); named keys
// their control code or scan code; with Ctrl or Meta held a key is the browser's, not the game's.
// Tab is the page's: it moves the focus from the game to the page's controls.
// The keypad needs no rule of its own: with NumLock off the browser already names its keys "Home",
// "ArrowUp", ..., "Clear" for the 5, which gave nothing.
PageKeyMeaning meaningOfKeyPress(const PageKeyPress& press);

// The button of the browser's standard gamepad layout (Gamepad.buttons' index); nullopt for the
// triggers, the sticks' presses, the home button and what lies beyond.
std::optional<PadButton> padButtonOfStandardGamepad(int index);

}  // namespace vorkadel
