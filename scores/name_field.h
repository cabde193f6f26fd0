#pragma once
// The editing rules of the name field, apart from the screen and the keyboard.

#include <array>
#include <cstdint>
#include <string_view>

#include "game/game_context.h"

namespace vorkadel {

inline constexpr std::int16_t FIELD_WIDTH = static_cast<std::int16_t>(NAME_LENGTH);

struct NameField {
  NameField() { text.fill(' '); }

  std::array<std::uint8_t, NAME_LENGTH> text{};  // always the whole field, spaces included
  bool insertMode = false;
  std::int16_t cursorPos = 1;  // 1 to 15

  std::uint8_t underCursor() const { return text[static_cast<std::size_t>(cursorPos - 1)]; }
};

// A stored name as the bytes printText takes.
inline std::string_view nameText(const std::array<std::uint8_t, NAME_LENGTH>& name) {
  return {reinterpret_cast<const char*>(name.data()), name.size()};
}

// A key as pollKey returned it: the character code, or minus the scan code of a special key.
std::int16_t nameKeyCode(std::string_view key);

struct NameKeyOutcome {
  bool ends = false;     // Enter or ESC: the field is the name
  bool changed = false;  // the field's characters changed and must be printed again
};

// Applies one key by the editor's key table, in the order of the table.
NameKeyOutcome applyNameKey(NameField& field, std::int16_t keyCode);

}  // namespace vorkadel
