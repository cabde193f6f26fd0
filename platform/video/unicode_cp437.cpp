#include "platform/video/unicode_cp437.h"

#include <algorithm>
#include <utility>

#include "platform/video/screen_picture.h"

namespace vorkadel {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

using CodeTable = std::vector<std::pair<char32_t, std::uint8_t>>;

// Built from the screen's own code page 437 table, so that what is typed and what is shown
// can never disagree.
CodeTable buildTable() {
  CodeTable table;
  for (int code = 32; code <= 255; ++code) {
    if (code == 127) continue;  // the DEL key's code, not a typed character
    const char byte = static_cast<char>(code);
    const std::vector<char32_t> points = decodeUtf8(cp437ToUtf8(std::string_view(&byte, 1)));
    if (points.size() == 1) table.emplace_back(points.front(), static_cast<std::uint8_t>(code));
  }
  std::sort(table.begin(), table.end());
  return table;
}

const CodeTable& table() {
  static const CodeTable TABLE = buildTable();
  return TABLE;
}

// Bytes that follow a lead byte, and the smallest code point each length may encode.
struct Lead {
  int followers = 0;
  char32_t bits = 0;
  char32_t smallest = 0;
};

std::optional<Lead> leadOf(std::uint8_t byte) {
  if (byte < 0x80) return Lead{0, byte, 0};
  if ((byte & 0xE0) == 0xC0) return Lead{1, byte & 0x1Fu, 0x80};
  if ((byte & 0xF0) == 0xE0) return Lead{2, byte & 0x0Fu, 0x800};
  if ((byte & 0xF8) == 0xF0) return Lead{3, byte & 0x07u, 0x10000};
  return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint) {
  const CodeTable& codes = table();
  const auto found =
      std::lower_bound(codes.begin(), codes.end(), std::pair<char32_t, std::uint8_t>{codePoint, 0});
  if (found == codes.end() || found->first != codePoint) return std::nullopt;
  return found->second;
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> points;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::optional<Lead> lead = leadOf(static_cast<std::uint8_t>(text[at++]));
    if (!lead) {
      points.push_back(REPLACEMENT);
      continue;
    }
    char32_t point = lead->bits;
    int taken = 0;
    while (taken < lead->followers && at < text.size() &&
           (static_cast<std::uint8_t>(text[at]) & 0xC0) == 0x80) {
      point = (point << 6) | (static_cast<std::uint8_t>(text[at++]) & 0x3Fu);
      ++taken;
    }
    const bool whole = taken == lead->followers && point >= lead->smallest && point <= 0x10FFFF;
    points.push_back(whole ? point : REPLACEMENT);
  }
  return points;
}

}  // namespace vorkadel
