/*
 * Checks the name field's editing rules without a screen or a clock. Keys pass through
 * nameKeyCode, which makes one number of a key, and applyNameKey, which changes the field and
 * reports whether the entry ends and whether the field must be printed again. A table of key
 * sequences covers the editing keys, and separate tests cover the two keys that end the entry and
 * the numbering itself. Positions count from 1 to 15, and an untouched field holds 15 spaces.
 */
#include "scores/name_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorkadel {
namespace {

// Enter, ESC and Backspace arrive as character codes, the six editing keys after them as scan
// codes.
const PcKey ENTER = PcKey::plain(13);
const PcKey ESC = PcKey::plain(27);
const PcKey BACKSPACE = PcKey::plain(8);
const PcKey INSERT = PcKey::special(scan::INSERT);
const PcKey HOME = PcKey::special(scan::HOME);
const PcKey END = PcKey::special(scan::END);
const PcKey LEFT = PcKey::special(scan::LEFT);
const PcKey RIGHT = PcKey::special(scan::RIGHT);
const PcKey DELETE = PcKey::special(scan::DELETE);

// The cast keeps code page 437 letters above 127 positive where char is signed: "\x81" becomes
// 129, not -127.
std::vector<PcKey> typed(std::string_view text) {
  std::vector<PcKey> keys;
  for (char c : text) keys.push_back(PcKey::plain(static_cast<std::uint8_t>(c)));
  return keys;
}

// Takes the left side by value and appends to that copy, so the sequences in the table chain from
// left to right in typing order.
std::vector<PcKey> operator+(std::vector<PcKey> a, const std::vector<PcKey>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<PcKey> times(PcKey key, std::size_t count) {
  return std::vector<PcKey>(count, key);
}

// The expectations hold after the last key. The cursor is the place the next character goes to, so
// it is 4 after "ABC" but stays at 15 once the field is full.
struct EditCase {
  const char* what;
  std::vector<PcKey> keys;
  std::string text;  // the whole field afterwards
  std::int16_t cursorPos;
  bool lastChanged;  // whether the last key asked for the field to be printed again
};

// The rows pin down the edges of the field. For example, "A" and 13 times Right bring the cursor
// from 1 to 15, where "Z" is typed; End then finds the last character at 15 and has no place after
// it to go to. With "ABC", Left moves from 4 to 3 and Backspace takes out the "B" at 2, leaving
// the cursor there.
TEST(NameField, KeyTableInOverwriteAndInsertMode) {
  const std::string FULL = "ABCDEFGHIJKLMNO";
  const std::vector<EditCase> cases = {
      {"20 characters in overwrite mode: the 15th place takes each of the last six",
       typed("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNT", 15, true},
      {"insert at 1 of a full field drops the 15th character",
       typed(FULL) + std::vector{HOME, INSERT} + typed("Z"), "ZABCDEFGHIJKLMN", 2, true},
      {"insert in the middle shifts the rest right",
       typed("ABC") + std::vector{HOME, RIGHT, INSERT} + typed("X"), "AXBC           ", 3, true},
      {"insert at 15 replaces the last place", typed(FULL) + std::vector{INSERT} + typed("Z"),
       "ABCDEFGHIJKLMNZ", 15, true},
      {"insert toggled twice is overwrite again",
       typed("ABC") + std::vector{INSERT, INSERT, HOME} + typed("X"), "XBC            ", 2, true},
      {"End on a field of spaces goes to 1", {RIGHT, RIGHT, END}, std::string(15, ' '), 1, false},
      {"End after ABC goes just after it", typed("ABC") + std::vector{HOME, END}, "ABC            ",
       4, false},
      {"End with position 15 set stays on 15",
       typed("A") + times(RIGHT, 13) + typed("Z") + std::vector{HOME, END}, "A             Z", 15,
       false},
      {"End skips inner spaces only from the right", typed("A B") + std::vector{HOME, END},
       "A B            ", 4, false},
      {"Home goes to 1", typed("ABC") + std::vector{HOME}, "ABC            ", 1, false},
      {"Left at 1 does nothing", {LEFT}, std::string(15, ' '), 1, false},
      {"Right at 15 does nothing", times(RIGHT, 16), std::string(15, ' '), 15, false},
      {"Backspace at 1 does nothing", typed("AB") + std::vector{HOME, BACKSPACE}, "AB             ",
       1, false},
      {"Backspace removes the character before the cursor",
       typed("ABC") + std::vector{LEFT, BACKSPACE}, "AC             ", 2, true},
      {"Delete at 15 turns the last character into a space", typed(FULL) + std::vector{DELETE},
       "ABCDEFGHIJKLMN ", 15, true},
      {"Delete moves the rest left, the cursor stays",
       typed("ABCD") + std::vector{HOME, RIGHT, DELETE}, "ACD            ", 2, true},
      {"special keys beyond the six change nothing",
       typed("A") + std::vector{PcKey::special(scan::F1), PcKey::special(scan::UP),
                                PcKey::special(scan::DOWN), PcKey::special(scan::PGUP)},
       "A              ", 2, false},
      {"codes 0 to 31 other than 8, 13 and 27 change nothing",
       typed("A") +
           std::vector{PcKey::plain(1), PcKey::plain(9), PcKey::plain(10), PcKey::plain(31)},
       "A              ", 2, false},
      {"code page 437 letters are typed like any other", typed("\x81\xA2\xE1\xFF"),
       "\x81\xA2\xE1\xFF           ", 5, true},
  };
  for (const EditCase& c : cases) {
    // A new field for each row, so neither text nor insert mode carries over from the row before.
    NameField field;
    NameKeyOutcome outcome;
    for (PcKey key : c.keys) {
      outcome = applyNameKey(field, nameKeyCode(key.asText()));
      // No key in the table may end the entry. A failure here leaves the whole test, so the rows
      // after it are not run.
      ASSERT_FALSE(outcome.ends) << c.what;
    }
    EXPECT_EQ(std::string(field.text.begin(), field.text.end()), c.text) << c.what;
    EXPECT_EQ(field.cursorPos, c.cursorPos) << c.what;
    EXPECT_EQ(outcome.changed, c.lastChanged) << c.what;
  }
}

// ESC does not undo the entry: the letters typed before it stay in the field, just as with Enter.
TEST(NameField, EnterAndEscEndTheEntryLeavingTheField) {
  for (PcKey key : {ENTER, ESC}) {
    NameField field;
    for (PcKey letter : typed("AB")) applyNameKey(field, nameKeyCode(letter.asText()));
    const NameKeyOutcome outcome = applyNameKey(field, nameKeyCode(key.asText()));
    EXPECT_TRUE(outcome.ends);
    EXPECT_EQ(std::string(field.text.begin(), field.text.end()), "AB             ");
  }
}

// The sign keeps the two kinds of key apart: Insert has scan code 82 and gives -82, while the
// letter "R", character 82, gives 82. The 255 row shows that the character is read as unsigned and
// does not turn into -1.
TEST(NameField, KeyCodeIsTheCharacterOrMinusTheScanCode) {
  EXPECT_EQ(nameKeyCode(PcKey::plain(255).asText()), 255);
  EXPECT_EQ(nameKeyCode(PcKey::plain(13).asText()), 13);
  EXPECT_EQ(nameKeyCode(PcKey::special(scan::INSERT).asText()), -82);
  EXPECT_EQ(nameKeyCode(PcKey::special(255).asText()), -255);
}

}  // namespace
}  // namespace vorkadel
