#include "platform/web/page_keys.h"

#include <array>
#include <vector>

#include "platform/video/unicode_cp437.h"

namespace vorkadel {

namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};

constexpr std::uint8_t ENTER = 13, BACKSPACE = 8, ESC = 27, TAB = 9;

constexpr std::array<NamedKey, 25> NAMED{{
    {"Enter", PcKey::plain(ENTER)},
    {"Backspace", PcKey::plain(BACKSPACE)},
    {"Escape", PcKey::plain(ESC)},
    {"Tab", PcKey::plain(TAB)},
    {"Home", PcKey::special(scan::HOME)},
    {"End", PcKey::special(scan::END)},
    {"Insert", PcKey::special(scan::INSERT)},
    {"Delete", PcKey::special(scan::DELETE)},
    {"ArrowLeft", PcKey::special(scan::LEFT)},
    {"ArrowRight", PcKey::special(scan::RIGHT)},
    {"ArrowUp", PcKey::special(scan::UP)},
    {"ArrowDown", PcKey::special(scan::DOWN)},
    {"PageUp", PcKey::special(scan::PGUP)},
    {"PageDown", PcKey::special(scan::PGDN)},
    {"F1", PcKey::special(scan::F1)},
    {"F2", PcKey::special(scan::F1 + 1)},
    {"F3", PcKey::special(scan::F1 + 2)},
    {"F4", PcKey::special(scan::F1 + 3)},
    {"F5", PcKey::special(scan::F1 + 4)},
    {"F6", PcKey::special(scan::F1 + 5)},
    {"F7", PcKey::special(scan::F1 + 6)},
    {"F8", PcKey::special(scan::F1 + 7)},
    {"F9", PcKey::special(scan::F1 + 8)},
    {"F10", PcKey::special(scan::F1 + 9)},
    // Old browsers' name for the space bar; today's give the text " ".
    {"Spacebar", PcKey::plain(' ')},
}};

std::optional<PcKey> namedKey(std::string_view name) {
  for (const NamedKey& row : NAMED) {
    if (row.name == name) return row.key;
  }
  return std::nullopt;
}

// Ctrl or Meta with a key is the browser's or the desktop's shortcut (Ctrl+F5 reloads, Ctrl+W
// closes) and stays theirs; Ctrl+Alt together is AltGr on some systems and types a character.
bool isShortcut(const PageKeyPress& press, bool text) {
  if (press.meta) return true;
  return press.ctrl && !(text && press.alt);
}

}  // namespace

PageKeyMeaning meaningOfKeyPress(const PageKeyPress& press) {
  PageKeyMeaning meaning;
  if (press.key == "Enter" && press.alt && !press.ctrl) {
    meaning.toggleFullscreen = true;
    return meaning;
  }
  const std::vector<char32_t> points = decodeUtf8(press.key);
  const bool text = points.size() == 1 && points.front() >= U' ';
  if (isShortcut(press, text)) return meaning;
  if (!text) {
    meaning.pcKey = namedKey(press.key);
  } else if (const std::optional<std::uint8_t> code = unicodeToCp437(points.front())) {
    meaning.pcKey = PcKey::plain(*code);
  }
  return meaning;
}

}  // namespace vorkadel
