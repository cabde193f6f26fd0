/*
 * Tests the fixed-size type-ahead buffer by itself, polling for keys through a virtual machine,
 * and the translation between key names and keys. The polling tests schedule keys on the machine
 * and read them back as text, with an empty string when nothing is waiting. The name tests go from
 * name to key and back, so both directions have to agree.
 */
#include "platform/core/keyboard.h"

#include <gtest/gtest.h>

#include "platform/headless/virtual_machine.h"

namespace vorkadel {
namespace {

TEST(TypeAheadBuffer, HoldsFifteenKeysAndDropsTheRest) {
  TypeAheadBuffer buffer;
  for (int i = 0; i < 20; ++i) {
    // The return value tells whether the key was stored: 'a' to 'o' (i = 0 to 14) go in, the next
    // five are refused.
    EXPECT_EQ(buffer.push(PcKey::plain(std::uint8_t('a' + i))), i < 15) << "key " << i;
  }
  for (int i = 0; i < 15; ++i) EXPECT_EQ(buffer.pop()->character, 'a' + i);
  EXPECT_FALSE(buffer.pop());
}

TEST(PollKey, GivesOneCharacterOrAZeroAndTheScanCode) {
  VirtualMachine vm;
  Keyboard keyboard(vm);
  EXPECT_EQ(keyboard.pollKey(), "");
  vm.scheduleKeys(0, {PcKey::special(scan::HOME), PcKey::plain(27), PcKey::plain(0xA2)});
  // The length is given because the text starts with a zero byte, at which a plain literal would
  // end.
  EXPECT_EQ(keyboard.pollKey(), std::string("\0\x47", 2));
  EXPECT_EQ(keyboard.pollKey(), "\x1b");
  EXPECT_EQ(keyboard.pollKey(), "\xa2");
  EXPECT_EQ(keyboard.pollKey(), "");
}

TEST(PollKey, AnEmptyPollCostsOneMillisecondOfVirtualTime) {
  VirtualMachine vm;
  Keyboard keyboard(vm);
  keyboard.pollKey();
  EXPECT_EQ(vm.monotonicNs(), 1'000'000);
}

TEST(KeyNames, RoundTripEveryNamedKey) {
  const char* NAMES[] = {"ESC",    "SPACE",  "ENTER", "BACKSPACE", "TAB", "HOME", "END",
                         "INSERT", "DELETE", "LEFT",  "RIGHT",     "UP",  "DOWN", "PGUP",
                         "PGDN",   "F1",     "F10",   "a",         "Z",   "9",    "CODE:130"};
  for (const char* name : NAMES) {
    const std::optional<PcKey> key = keyFromName(name);
    ASSERT_TRUE(key) << name;
    EXPECT_EQ(keyName(*key), name);
  }
  EXPECT_EQ(keyFromName("HOME")->asText(), std::string("\0\x47", 2));
  EXPECT_EQ(keyFromName("F1")->scanCode, 59);
  EXPECT_EQ(keyFromName("F10")->scanCode, 68);
}

TEST(KeyNames, RejectWhatNamesNoKey) {
  // Names are case-sensitive, so "home" fails, and the numbers just outside the accepted ones, F0,
  // F11, CODE:0 and CODE:256, are refused.
  for (const char* name : {"", "F0", "F11", "CODE:0", "CODE:256", "CODE:x", "ab", "home"}) {
    EXPECT_FALSE(keyFromName(name)) << name;
  }
}

}  // namespace
}  // namespace vorkadel
