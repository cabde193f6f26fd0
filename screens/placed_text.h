#pragma once

#include <cstdint>
#include <span>

#include "game/game_context.h"
#include "game/texts.h"

namespace vorkadel {

// A text of a screen's layout: where it goes and whether a line end follows it; its words are
// the catalogue's.
struct PlacedText {
  std::int16_t row = 1;
  std::int16_t column = 1;
  TextId text = TextId{};
  bool lineEnd = false;
};

// Each text placed with the cursor hidden, then printed in the start's language.
void printPlacedTexts(Pc& pc, std::span<const PlacedText> texts);

}  // namespace vorkadel
