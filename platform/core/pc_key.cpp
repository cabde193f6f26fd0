/*
 * Turns keys into the characters a game reads and, through one shared table, into readable names
 * and back. Both directions try the table before the F, CODE: and single-character forms, so a
 * name written by keyName reads back as the same key; the SCAN: form is for output only.
 */
#include "platform/core/pc_key.h"

#include <array>
#include <charconv>

namespace vorkadel {

namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};

constexpr std::array NAMED_KEYS{
    NamedKey{"ESC", PcKey::plain(27)},
    NamedKey{"SPACE", PcKey::plain(32)},
    NamedKey{"ENTER", PcKey::plain(13)},
    NamedKey{"BACKSPACE", PcKey::plain(8)},
    NamedKey{"TAB", PcKey::plain(9)},
    NamedKey{"HOME", PcKey::special(scan::HOME)},
    NamedKey{"END", PcKey::special(scan::END)},
    NamedKey{"INSERT", PcKey::special(scan::INSERT)},
    NamedKey{"DELETE", PcKey::special(scan::DELETE)},
    NamedKey{"LEFT", PcKey::special(scan::LEFT)},
    NamedKey{"RIGHT", PcKey::special(scan::RIGHT)},
    NamedKey{"UP", PcKey::special(scan::UP)},
    NamedKey{"DOWN", PcKey::special(scan::DOWN)},
    NamedKey{"PGUP", PcKey::special(scan::PGUP)},
    NamedKey{"PGDN", PcKey::special(scan::PGDN)},
};

constexpr int FUNCTION_KEYS = 10;

}  // namespace

std::string PcKey::asText() const {
  // The braces build a string of two characters, so the leading zero byte counts as content and
  // does not end the text.
  if (isSpecial()) return std::string{'\0', static_cast<char>(scanCode)};
  return std::string(1, static_cast<char>(character));
}

std::optional<PcKey> keyFromName(std::string_view name) {
  for (const NamedKey& named : NAMED_KEYS) {
    if (named.name == name) return named.key;
  }
  // A lone "F" is too short for this branch and stays the letter. The number must use up the rest
  // of the name: "F10" gives 59 + 10 - 1 = 68, while "F11" and "F1x" fall through and find no key.
  if (name.size() >= 2 && name[0] == 'F') {
    int number = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), number);
    if (ec == std::errc{} && end == name.data() + name.size() && number >= 1 &&
        number <= FUNCTION_KEYS) {
      return PcKey::special(static_cast<std::uint8_t>(scan::F1 + number - 1));
    }
  }
  constexpr std::string_view CODE_PREFIX = "CODE:";
  if (name.starts_with(CODE_PREFIX)) {
    int code = -1;
    const char* first = name.data() + CODE_PREFIX.size();
    auto [end, ec] = std::from_chars(first, name.data() + name.size(), code);
    // Zero is refused because a zero character marks a special key; 255 is the most a character
    // byte holds.
    if (ec == std::errc{} && end == name.data() + name.size() && code >= 1 && code <= 255) {
      return PcKey::plain(static_cast<std::uint8_t>(code));
    }
    return std::nullopt;
  }
  if (name.size() == 1 && name[0] > 32 && name[0] < 127) {
    return PcKey::plain(static_cast<std::uint8_t>(name[0]));
  }
  return std::nullopt;
}

std::string keyName(PcKey key) {
  for (const NamedKey& named : NAMED_KEYS) {
    if (named.key == key) return std::string(named.name);
  }
  if (key.isSpecial()) {
    if (key.scanCode >= scan::F1 && key.scanCode < scan::F1 + FUNCTION_KEYS) {
      return "F" + std::to_string(key.scanCode - scan::F1 + 1);
    }
    return "SCAN:" + std::to_string(key.scanCode);
  }
  // Runs after the special keys are dealt with, so the character is not zero here. Codes outside
  // the printable range get a number: 200 becomes "CODE:200".
  if (key.character > 32 && key.character < 127) return std::string(1, char(key.character));
  return "CODE:" + std::to_string(key.character);
}

}  // namespace vorkadel
