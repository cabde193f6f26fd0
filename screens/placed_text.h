#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/game_context.h"

namespace vorkadel {

// A text of a screen's layout: where it goes and whether a line end follows it.
struct PlacedText {
  std::int16_t row = 1;
  std::int16_t column = 1;
  std::string_view text;
  bool lineEnd = false;
};

// Each text placed with the cursor hidden, then printed.
void printPlacedTexts(Pc& pc, std::span<const PlacedText> texts);

}  // namespace vorkadel
