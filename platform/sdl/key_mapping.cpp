/*
 * Finds the PC key for a key press in two fixed tables: one that holds whatever the modifiers, and
 * one for the keypad that is consulted only with NumLock off. A key in neither gives nullopt,
 * which tells the caller to type nothing for the press. Both tables go by SDL's scancodes, that is
 * by a key's place on the keyboard and not by the layout's letter.
 */
#include "platform/sdl/key_mapping.h"

#include <array>

namespace vorkadel {

namespace {

struct KeyRow {
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  PcKey key;
};

constexpr std::uint8_t ENTER = 13, BACKSPACE = 8, ESC = 27, TAB = 9, SPACE = 32;

// A key listed here must not also arrive as text, or it would be typed twice; the space bar does
// both, and the text side leaves its spaces out. The function keys count up from F1, so F10 is F1
// + 9.
constexpr std::array<KeyRow, 26> ALWAYS{{
    {SDL_SCANCODE_RETURN, PcKey::plain(ENTER)},
    {SDL_SCANCODE_KP_ENTER, PcKey::plain(ENTER)},
    {SDL_SCANCODE_BACKSPACE, PcKey::plain(BACKSPACE)},
    {SDL_SCANCODE_ESCAPE, PcKey::plain(ESC)},
    {SDL_SCANCODE_TAB, PcKey::plain(TAB)},
    {SDL_SCANCODE_SPACE, PcKey::plain(SPACE)},
    {SDL_SCANCODE_HOME, PcKey::special(scan::HOME)},
    {SDL_SCANCODE_END, PcKey::special(scan::END)},
    {SDL_SCANCODE_INSERT, PcKey::special(scan::INSERT)},
    {SDL_SCANCODE_DELETE, PcKey::special(scan::DELETE)},
    {SDL_SCANCODE_LEFT, PcKey::special(scan::LEFT)},
    {SDL_SCANCODE_RIGHT, PcKey::special(scan::RIGHT)},
    {SDL_SCANCODE_UP, PcKey::special(scan::UP)},
    {SDL_SCANCODE_DOWN, PcKey::special(scan::DOWN)},
    {SDL_SCANCODE_PAGEUP, PcKey::special(scan::PGUP)},
    {SDL_SCANCODE_PAGEDOWN, PcKey::special(scan::PGDN)},
    {SDL_SCANCODE_F1, PcKey::special(scan::F1)},
    {SDL_SCANCODE_F2, PcKey::special(scan::F1 + 1)},
    {SDL_SCANCODE_F3, PcKey::special(scan::F1 + 2)},
    {SDL_SCANCODE_F4, PcKey::special(scan::F1 + 3)},
    {SDL_SCANCODE_F5, PcKey::special(scan::F1 + 4)},
    {SDL_SCANCODE_F6, PcKey::special(scan::F1 + 5)},
    {SDL_SCANCODE_F7, PcKey::special(scan::F1 + 6)},
    {SDL_SCANCODE_F8, PcKey::special(scan::F1 + 7)},
    {SDL_SCANCODE_F9, PcKey::special(scan::F1 + 8)},
    {SDL_SCANCODE_F10, PcKey::special(scan::F1 + 9)},
}};

// With NumLock off the keypad is the PC's cursor pad; keypad 5 gave nothing.
constexpr std::array<KeyRow, 10> KEYPAD_CURSOR{{
    {SDL_SCANCODE_KP_7, PcKey::special(scan::HOME)},
    {SDL_SCANCODE_KP_8, PcKey::special(scan::UP)},
    {SDL_SCANCODE_KP_9, PcKey::special(scan::PGUP)},
    {SDL_SCANCODE_KP_4, PcKey::special(scan::LEFT)},
    {SDL_SCANCODE_KP_6, PcKey::special(scan::RIGHT)},
    {SDL_SCANCODE_KP_1, PcKey::special(scan::END)},
    {SDL_SCANCODE_KP_2, PcKey::special(scan::DOWN)},
    {SDL_SCANCODE_KP_3, PcKey::special(scan::PGDN)},
    {SDL_SCANCODE_KP_0, PcKey::special(scan::INSERT)},
    {SDL_SCANCODE_KP_PERIOD, PcKey::special(scan::DELETE)},
}};

// The first row that matches wins, so a scancode should stand only once in a table.
template <std::size_t N>
std::optional<PcKey> lookUp(const std::array<KeyRow, N>& rows, SDL_Scancode scancode) {
  for (const KeyRow& row : rows) {
    if (row.scancode == scancode) return row.key;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PcKey> pcKeyForKeyPress(SDL_Scancode scancode, Uint16 modifiers) {
  // Looked up before NumLock is considered, so the keypad's Enter works in either state.
  if (const std::optional<PcKey> key = lookUp(ALWAYS, scancode)) return key;
  // Keypad 7 is Home with NumLock off; with it on the result is nullopt and the digit comes as
  // text instead. Shift does not change the choice.
  if ((modifiers & KMOD_NUM) == 0) return lookUp(KEYPAD_CURSOR, scancode);
  return std::nullopt;
}

}  // namespace vorkadel
