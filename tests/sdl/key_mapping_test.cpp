#include "platform/sdl/key_mapping.h"

#include <gtest/gtest.h>

#include <set>

namespace vorkadel {
namespace {

struct KeyCase {
  SDL_Scancode scancode;
  Uint16 modifiers;
  std::optional<PcKey> key;
};

TEST(PcKeyForKeyPress, GivesControlCodesAndScanCodes) {
  const KeyCase cases[] = {
      {SDL_SCANCODE_RETURN, KMOD_NONE, PcKey::plain(13)},
      {SDL_SCANCODE_KP_ENTER, KMOD_NUM, PcKey::plain(13)},
      {SDL_SCANCODE_BACKSPACE, KMOD_NONE, PcKey::plain(8)},
      {SDL_SCANCODE_ESCAPE, KMOD_NONE, PcKey::plain(27)},
      {SDL_SCANCODE_TAB, KMOD_NONE, PcKey::plain(9)},
      {SDL_SCANCODE_SPACE, KMOD_LSHIFT, PcKey::plain(32)},
      {SDL_SCANCODE_F1, KMOD_NONE, PcKey::special(59)},
      {SDL_SCANCODE_F5, KMOD_NONE, PcKey::special(63)},
      {SDL_SCANCODE_F10, KMOD_NONE, PcKey::special(68)},
      {SDL_SCANCODE_KP_5, KMOD_NONE, std::nullopt},  // the keypad's middle without NumLock
      // With NumLock on its digits come as text.
      {SDL_SCANCODE_KP_7, KMOD_NUM, std::nullopt},
      {SDL_SCANCODE_KP_0, KMOD_NUM, std::nullopt},
      {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, std::nullopt},
      // Keys that come as text, or that gave nothing.
      {SDL_SCANCODE_A, KMOD_NONE, std::nullopt},
      {SDL_SCANCODE_1, KMOD_NONE, std::nullopt},
      {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, std::nullopt},
      {SDL_SCANCODE_F11, KMOD_NONE, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(pcKeyForKeyPress(c.scancode, c.modifiers), c.key)
        << SDL_GetScancodeName(c.scancode) << " modifiers " << c.modifiers;
  }
}

// The grey cursor keys give what the keypad's keys gave with NumLock off, whatever the lock
// and Shift say; the keys the name editor reads carry the scan codes it tests for.
TEST(PcKeyForKeyPress, GreyCursorKeysAreTheKeypadsWithoutNumLock) {
  struct Twin {
    SDL_Scancode grey, keypad;
    std::optional<std::uint8_t> scanCode;  // where the game reads the key
  };
  const Twin twins[] = {
      {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, 71},
      {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, {}},
      {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, {}},
      {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, 75},
      {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, 77},
      {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, 79},
      {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, {}},
      {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, {}},
      {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, 82},
      {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, 83},
  };
  std::set<std::uint8_t> codes;
  for (const Twin& twin : twins) {
    const std::optional<PcKey> keypad = pcKeyForKeyPress(twin.keypad, KMOD_NONE);
    ASSERT_TRUE(keypad.has_value()) << SDL_GetScancodeName(twin.keypad);
    for (const Uint16 modifiers :
         std::initializer_list<Uint16>{KMOD_NONE, KMOD_NUM, KMOD_LSHIFT, KMOD_NUM | KMOD_RSHIFT}) {
      EXPECT_EQ(pcKeyForKeyPress(twin.grey, modifiers), keypad)
          << SDL_GetScancodeName(twin.grey) << " modifiers " << modifiers;
    }
    EXPECT_TRUE(keypad->isSpecial() && codes.insert(keypad->scanCode).second)
        << SDL_GetScancodeName(twin.keypad);
    if (twin.scanCode) {
      EXPECT_EQ(*keypad, PcKey::special(*twin.scanCode)) << SDL_GetScancodeName(twin.keypad);
    }
  }
}

}  // namespace
}  // namespace vorkadel
