#pragma once
// A game controller's buttons as the keys they type, the same on every machine that has one.
// The PC had no such thing: each button is simply one key of its keyboard, so the game sees
// nothing it could not have seen then.

#include <optional>

#include "platform/core/pc_key.h"

namespace vorkadel {

// The buttons by their place on the pad (an Xbox pad's A is South, B East).
enum class PadButton {
  South,
  East,
  West,
  North,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};

// South fires (SPACE), East is ESC, Start is Enter; the d-pad's up and down choose the menu's
// first two lines (1, 2), its left and right move the name editor's cursor, Back is the menu's
// 9; West is Backspace, the shoulders Home and End. North types nothing.
std::optional<PcKey> pcKeyForPadButton(PadButton button);

}  // namespace vorkadel
