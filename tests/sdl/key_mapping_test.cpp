#include "platform/sdl/key_mapping.h"

#include <gtest/gtest.h>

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
      {SDL_SCANCODE_HOME, KMOD_NONE, PcKey::special(71)},
      {SDL_SCANCODE_UP, KMOD_NONE, PcKey::special(72)},
      {SDL_SCANCODE_PAGEUP, KMOD_NONE, PcKey::special(73)},
      {SDL_SCANCODE_LEFT, KMOD_NONE, PcKey::special(75)},
      {SDL_SCANCODE_RIGHT, KMOD_NUM, PcKey::special(77)},
      {SDL_SCANCODE_END, KMOD_NONE, PcKey::special(79)},
      {SDL_SCANCODE_DOWN, KMOD_NONE, PcKey::special(80)},
      {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, PcKey::special(81)},
      {SDL_SCANCODE_INSERT, KMOD_NONE, PcKey::special(82)},
      {SDL_SCANCODE_DELETE, KMOD_NUM, PcKey::special(83)},
      {SDL_SCANCODE_F1, KMOD_NONE, PcKey::special(59)},
      {SDL_SCANCODE_F5, KMOD_NONE, PcKey::special(63)},
      {SDL_SCANCODE_F10, KMOD_NONE, PcKey::special(68)},
      // The keypad with NumLock off is the cursor pad.
      {SDL_SCANCODE_KP_7, KMOD_NONE, PcKey::special(71)},
      {SDL_SCANCODE_KP_8, KMOD_NONE, PcKey::special(72)},
      {SDL_SCANCODE_KP_9, KMOD_NONE, PcKey::special(73)},
      {SDL_SCANCODE_KP_4, KMOD_NONE, PcKey::special(75)},
      {SDL_SCANCODE_KP_6, KMOD_NONE, PcKey::special(77)},
      {SDL_SCANCODE_KP_1, KMOD_NONE, PcKey::special(79)},
      {SDL_SCANCODE_KP_2, KMOD_NONE, PcKey::special(80)},
      {SDL_SCANCODE_KP_3, KMOD_NONE, PcKey::special(81)},
      {SDL_SCANCODE_KP_0, KMOD_NONE, PcKey::special(82)},
      {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, PcKey::special(83)},
      {SDL_SCANCODE_KP_5, KMOD_NONE, std::nullopt},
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

}  // namespace
}  // namespace vorkadel
