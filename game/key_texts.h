#pragma once

#include <string_view>

namespace vorkadel {

// What pollKey returns for the keys the game tests for.
inline constexpr std::string_view ESC_KEY = "\x1b";
inline constexpr std::string_view SPACE_KEY = " ";

}  // namespace vorkadel
