/*
 * Checks how a browser's key presses and gamepad buttons become the game's input. A press carries
 * the key's name and its modifiers, and its meaning is a PC key, a full-screen switch or nothing.
 * The tables pair each input with its one expected result, and an empty optional means that the
 * game receives nothing.
 */
#include "platform/web/page_keys.h"

#include <gtest/gtest.h>

namespace vorkadel {
namespace {

struct PressCase {
  // Filled by position in the tables: the key's name, then ctrl, alt and meta.
  PageKeyPress press;
  std::optional<PcKey> key;
};

TEST(MeaningOfKeyPress, GivesCodePage437TextControlCodesAndScanCodes) {
  // Plain keys hold a character code and special ones a scan code: special(72) is the up arrow,
  // while the character code 72 is the letter H. Function keys count up from 59, so F5 is 59 + 4 =
  // 63. Length in bytes cannot tell text from a key's name, since é alone takes two bytes. Ctrl
  // alone silences a key, but Ctrl with Alt still types text, and Alt alone leaves the arrows
  // working.
  const PressCase cases[] = {
      // Text, turned into code page 437; what it lacks gives nothing.
      {{"a"}, PcKey::plain('a')},
      {{"Z"}, PcKey::plain('Z')},
      {{"7"}, PcKey::plain('7')},
      {{" "}, PcKey::plain(' ')},
      {{"~"}, PcKey::plain('~')},
      {{"\xC3\xA9"}, PcKey::plain(130)},  // é
      {{"\xC3\xB3"}, PcKey::plain(162)},  // ó
      {{"\xC3\x9F"}, PcKey::plain(225)},  // ß
      {{"\xE2\x82\xAC"}, std::nullopt},   // €
      {{"\xF0\x9F\x98\x80"}, std::nullopt},
      // AltGr (Ctrl+Alt on some systems) types its character.
      {{"@", true, true}, PcKey::plain('@')},
      // Named keys; with NumLock off the keypad's keys come by these names too.
      {{"Enter"}, PcKey::plain(13)},
      {{"Backspace"}, PcKey::plain(8)},
      {{"Escape"}, PcKey::plain(27)},
      {{"Home"}, PcKey::special(71)},
      {{"ArrowUp"}, PcKey::special(72)},
      {{"PageUp"}, PcKey::special(73)},
      {{"ArrowLeft"}, PcKey::special(75)},
      {{"ArrowRight"}, PcKey::special(77)},
      {{"End"}, PcKey::special(79)},
      {{"ArrowDown"}, PcKey::special(80)},
      {{"PageDown"}, PcKey::special(81)},
      {{"Insert"}, PcKey::special(82)},
      {{"Delete"}, PcKey::special(83)},
      {{"F1"}, PcKey::special(59)},
      {{"F5"}, PcKey::special(63)},
      {{"F10"}, PcKey::special(68)},
      {{"Spacebar"}, PcKey::plain(32)},
      {{"ArrowLeft", false, true}, PcKey::special(75)},
      // Keys that gave nothing on a PC, or that the browser and desktop keep.
      {{"Clear"}, std::nullopt},  // keypad 5 with NumLock off
      {{"Tab"}, std::nullopt},    // moves the focus to the page's controls
      {{"F11"}, std::nullopt},
      {{"F12"}, std::nullopt},
      {{"Shift"}, std::nullopt},
      {{"Dead"}, std::nullopt},
      {{"Unidentified"}, std::nullopt},
      {{""}, std::nullopt},
      {{"r", true}, std::nullopt},
      {{"F5", true}, std::nullopt},
      {{"Enter", true}, std::nullopt},
      {{"w", false, false, true}, std::nullopt},
      {{"Escape", false, false, true}, std::nullopt},
  };
  for (const PressCase& c : cases) {
    const PageKeyMeaning meaning = meaningOfKeyPress(c.press);
    EXPECT_EQ(meaning.pcKey, c.key) << "key \"" << c.press.key << "\" ctrl " << c.press.ctrl
                                    << " alt " << c.press.alt << " meta " << c.press.meta;
    // No row of the table is Alt+Enter alone, so none may switch the screen, whether or not it
    // gives a key.
    EXPECT_FALSE(meaning.toggleFullscreen) << c.press.key;
  }
}

TEST(MeaningOfKeyPress, AltEnterSwitchesFullScreenAndNeverReachesTheGame) {
  const PageKeyMeaning altEnter = meaningOfKeyPress({"Enter", false, true});
  EXPECT_TRUE(altEnter.toggleFullscreen);
  EXPECT_EQ(altEnter.pcKey, std::nullopt);
  // Ctrl+Alt counts as AltGr, not as Alt, so Enter with both does not switch; nor does Alt with
  // another key.
  EXPECT_FALSE(meaningOfKeyPress({"Enter", true, true}).toggleFullscreen);
  EXPECT_FALSE(meaningOfKeyPress({"e", false, true}).toggleFullscreen);
}

TEST(PadButtonOfStandardGamepad, NamesTheButtonsOfTheStandardLayout) {
  const struct {
    int index;
    std::optional<PadButton> button;
  } cases[] = {
      {0, PadButton::South},
      {1, PadButton::East},
      {2, PadButton::West},
      {3, PadButton::North},
      {4, PadButton::LeftShoulder},
      {5, PadButton::RightShoulder},
      {6, std::nullopt},
      {7, std::nullopt},
      {8, PadButton::Back},
      {9, PadButton::Start},
      {10, std::nullopt},
      {11, std::nullopt},
      {12, PadButton::DpadUp},
      {13, PadButton::DpadDown},
      {14, PadButton::DpadLeft},
      {15, PadButton::DpadRight},
      {16, std::nullopt},
      {-1, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(padButtonOfStandardGamepad(c.index), c.button) << "button " << c.index;
  }
}

}  // namespace
}  // namespace vorkadel
