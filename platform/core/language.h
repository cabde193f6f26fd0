#pragma once
// The language of the game's texts: Dutch, the old game's own, unless the player chose another.
// The order is the catalogues' (texts/): each language's texts come from its PO file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorkadel {

enum class Language : std::uint8_t { Dutch, English };

// Each language's code, as the settings and the catalogues name it, in the enum's order.
inline constexpr std::array<std::string_view, 2> LANGUAGE_CODES{"nl", "en"};

constexpr std::size_t languageIndex(Language language) {
  return static_cast<std::size_t>(language);
}

}  // namespace vorkadel
