/*
 * Checks the fixed table from game controller buttons to the PC keys they type, comparing whole
 * optional keys so that a button without a key is covered too.
 */
#include "platform/core/pad_buttons.h"

#include <gtest/gtest.h>

namespace vorkadel {
namespace {

// The README's key table for the game controller.
TEST(PcKeyForPadButton, EveryButtonTypesTheKeyOfTheKeyTable) {
  const struct {
    PadButton button;
    // Empty for a button that types nothing, as North does. Plain keys are given by character,
    // special ones by scan code.
    std::optional<PcKey> key;
  } cases[] = {
      {PadButton::South, PcKey::plain(' ')},
      {PadButton::East, PcKey::plain(27)},
      {PadButton::Start, PcKey::plain(13)},
      {PadButton::West, PcKey::plain(8)},
      {PadButton::North, std::nullopt},
      {PadButton::Back, PcKey::plain('9')},
      {PadButton::DpadUp, PcKey::plain('1')},
      {PadButton::DpadDown, PcKey::plain('2')},
      {PadButton::DpadLeft, PcKey::special(75)},
      {PadButton::DpadRight, PcKey::special(77)},
      {PadButton::LeftShoulder, PcKey::special(71)},
      {PadButton::RightShoulder, PcKey::special(79)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pcKeyForPadButton(c.button), c.key) << "button " << static_cast<int>(c.button);
  }
}

}  // namespace
}  // namespace vorkadel
