/*
 * Looks a controller button up in a short table and hands back the keystroke it stands for, so
 * that a pad press can travel on as an ordinary key. The first row that matches decides.
 */
#include "platform/core/pad_buttons.h"

#include <array>

namespace vorkadel {

namespace {

struct PadRow {
  PadButton button = PadButton::South;
  PcKey key;
};

constexpr std::uint8_t ENTER = 13, BACKSPACE = 8, ESC = 27, SPACE = 32;

constexpr std::array<PadRow, 11> PAD_KEYS{{
    {PadButton::South, PcKey::plain(SPACE)},
    {PadButton::East, PcKey::plain(ESC)},
    {PadButton::Start, PcKey::plain(ENTER)},
    {PadButton::West, PcKey::plain(BACKSPACE)},
    {PadButton::Back, PcKey::plain('9')},
    {PadButton::DpadUp, PcKey::plain('1')},
    {PadButton::DpadDown, PcKey::plain('2')},
    {PadButton::DpadLeft, PcKey::special(scan::LEFT)},
    {PadButton::DpadRight, PcKey::special(scan::RIGHT)},
    {PadButton::LeftShoulder, PcKey::special(scan::HOME)},
    {PadButton::RightShoulder, PcKey::special(scan::END)},
}};

}  // namespace

std::optional<PcKey> pcKeyForPadButton(PadButton button) {
  for (const PadRow& row : PAD_KEYS) {
    if (row.button == button) return row.key;
  }
  // Reached by a button without a row, such as North; the caller gets no key rather than a key of
  // zeros.
  return std::nullopt;
}

}  // namespace vorkadel
