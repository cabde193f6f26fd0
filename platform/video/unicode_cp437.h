#pragma once
// Typed text in Unicode turned into the code page 437 bytes a PC keyboard delivered.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vorkadel {

// The printable code page 437 character of the code point (32 to 126 and 128 to 255); nullopt
// when code page 437 has no form for it, or for a control character.
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);

// The code points of UTF-8 text; a malformed sequence gives U+FFFD and decoding goes on.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace vorkadel
