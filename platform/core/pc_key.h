#pragma once
// A key as the PC BIOS delivered it: a character code, or a zero and a scan code.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorkadel {

struct PcKey {
  std::uint8_t character = 0;  // 0 for a special key
  std::uint8_t scanCode = 0;   // meaningful only for a special key

  static constexpr PcKey plain(std::uint8_t code) { return PcKey{code, 0}; }
  static constexpr PcKey special(std::uint8_t scan) { return PcKey{0, scan}; }

  bool isSpecial() const { return character == 0; }
  // What pollKey returns for it: one character, or a zero byte and the scan code.
  std::string asText() const;
  friend bool operator==(const PcKey&, const PcKey&) = default;
};

namespace scan {
inline constexpr std::uint8_t F1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t HOME = 71;
inline constexpr std::uint8_t UP = 72;
inline constexpr std::uint8_t PGUP = 73;
inline constexpr std::uint8_t LEFT = 75;
inline constexpr std::uint8_t RIGHT = 77;
inline constexpr std::uint8_t END = 79;
inline constexpr std::uint8_t DOWN = 80;
inline constexpr std::uint8_t PGDN = 81;
inline constexpr std::uint8_t INSERT = 82;
inline constexpr std::uint8_t DELETE = 83;
}  // namespace scan

// Key names shared by the scripted runner and the trace: one printable character, ESC SPACE
// ENTER BACKSPACE TAB HOME END INSERT DELETE LEFT RIGHT UP DOWN PGUP PGDN F1..F10, or CODE:n.
std::optional<PcKey> keyFromName(std::string_view name);
std::string keyName(PcKey key);

}  // namespace vorkadel
