/*
 * Turns key strings into codes and applies them one at a time to a name field in memory. Special
 * keys become negative codes, so they cannot collide with characters; applyNameKey then moves the
 * cursor, switches the mode or edits the text, and tells the caller whether to stop or print
 * again. The cursor stays within 1 to 15 on every path, and the helpers rely on that for their
 * iterators.
 */
#include "scores/name_field.h"

#include <algorithm>

#include "platform/core/pc_key.h"

namespace vorkadel {

namespace {

constexpr std::int16_t KEY_BACKSPACE = 8;
constexpr std::int16_t KEY_ENTER = 13;
constexpr std::int16_t KEY_ESC = 27;
constexpr std::int16_t KEY_INSERT = -scan::INSERT;
constexpr std::int16_t KEY_HOME = -scan::HOME;
constexpr std::int16_t KEY_END = -scan::END;
constexpr std::int16_t KEY_LEFT = -scan::LEFT;
constexpr std::int16_t KEY_RIGHT = -scan::RIGHT;
constexpr std::int16_t KEY_DELETE = -scan::DELETE;
constexpr std::int16_t FIRST_CHARACTER = 32;
constexpr std::int16_t LAST_CHARACTER = 255;

// Position 1 is begin(); position 16 is end(), which removeAt reaches when it deletes at 15.
auto at(NameField& field, std::int16_t pos) {
  return field.text.begin() + (pos - 1);
}

// Removes the character at pos; the rest moves left and a space fills position 15.
void removeAt(NameField& field, std::int16_t pos) {
  std::copy(at(field, pos + 1), field.text.end(), at(field, pos));
  field.text.back() = ' ';
}

// Just after the last character that is not a space; on 15 when position 15 holds one.
std::int16_t endPosition(const NameField& field) {
  // An all-space field runs down to 0 and gives 1; "JAN" gives 4.
  std::int16_t pos = FIELD_WIDTH;
  while (pos > 0 && field.text[static_cast<std::size_t>(pos - 1)] == ' ') --pos;
  return pos < FIELD_WIDTH ? static_cast<std::int16_t>(pos + 1) : pos;
}

void typeCharacter(NameField& field, std::uint8_t character) {
  if (field.insertMode) {
    // The character pushed beyond position 15 is dropped.
    std::copy_backward(at(field, field.cursorPos), field.text.end() - 1, field.text.end());
  }
  *at(field, field.cursorPos) = character;
  // On position 15 the cursor stays put, so further typing replaces the last character.
  if (field.cursorPos < FIELD_WIDTH) ++field.cursorPos;
}

}  // namespace

std::int16_t nameKeyCode(std::string_view key) {
  // The unsigned cast keeps a second byte above 127 from turning into a positive code.
  if (key.size() >= 2) return static_cast<std::int16_t>(-static_cast<std::uint8_t>(key[1]));
  if (key.size() == 1) return static_cast<std::uint8_t>(key[0]);
  return 0;
}

NameKeyOutcome applyNameKey(NameField& field, std::int16_t keyCode) {
  if (keyCode == KEY_ENTER || keyCode == KEY_ESC) return {.ends = true};
  if (keyCode == KEY_INSERT) {
    field.insertMode = !field.insertMode;
  } else if (keyCode == KEY_HOME) {
    field.cursorPos = 1;
  } else if (keyCode == KEY_END) {
    field.cursorPos = endPosition(field);
  } else if (keyCode == KEY_LEFT) {
    if (field.cursorPos > 1) --field.cursorPos;
  } else if (keyCode == KEY_RIGHT) {
    if (field.cursorPos < FIELD_WIDTH) ++field.cursorPos;
  } else if (keyCode == KEY_DELETE) {
    removeAt(field, field.cursorPos);
    return {.changed = true};
  } else if (keyCode == KEY_BACKSPACE) {
    // Position 1 has nothing to its left; elsewhere the cursor steps back first, so removeAt takes
    // the character before it.
    if (field.cursorPos == 1) return {};
    --field.cursorPos;
    removeAt(field, field.cursorPos);
    return {.changed = true};
  } else if (keyCode >= FIRST_CHARACTER && keyCode <= LAST_CHARACTER) {
    typeCharacter(field, static_cast<std::uint8_t>(keyCode));
    return {.changed = true};
  }
  return {};
}

}  // namespace vorkadel
