#pragma once
// The game's texts in the language of the start: code page 437 bytes, from the catalogues.

#include <string_view>

#include "game/game_context.h"
#include "game_texts.h"

namespace vorkadel {

constexpr std::string_view gameText(Language language, TextId id) {
  return GAME_TEXTS[languageIndex(language)][static_cast<std::size_t>(id)];
}

inline std::string_view gameText(const Pc& pc, TextId id) {
  return gameText(pc.language, id);
}

}  // namespace vorkadel
