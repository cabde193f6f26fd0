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

constexpr std::uint8_t ENTER = 13, BACKSPACE = 8, ESC = 27;

constexpr std::array<NamedKey, 24> NAMED{{
    {"Enter", PcKey::plain(ENTER)},
    {"Backspace", PcKey::plain(BACKSPACE)},
    {"Escape", PcKey::plain(ESC)},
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

// The standard layout's buttons 0 to 15: the four face buttons from the bottom one round, the
// shoulders, the triggers, Back and Start, the sticks' presses, the d-pad up, down, left, right.
constexpr std::array<std::optional<PadButton>, 16> STANDARD_GAMEPAD{{
    PadButton::South,
    PadButton::East,
    PadButton::West,
    PadButton::North,
    PadButton::LeftShoulder,
    PadButton::RightShoulder,
    std::nullopt,
    std::nullopt,
    PadButton::Back,
    PadButton::Start,
    std::nullopt,
    std::nullopt,
    PadButton::DpadUp,
    PadButton::DpadDown,
    PadButton::DpadLeft,
    PadButton::DpadRight,
}};

}  // namespace

std::optional<PadButton> padButtonOfStandardGamepad(int index) {
  if (index < 0 || index >= static_cast<int>(STANDARD_GAMEPAD.size())) return std::nullopt;
  return STANDARD_GAMEPAD[static_cast<std::size_t>(index)];
}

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
