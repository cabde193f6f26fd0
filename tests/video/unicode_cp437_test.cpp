/*
 * Checks the mapping of Unicode points to code page 437 and the decoding of UTF-8. Tables give an
 * input beside its exact result, where an empty code means that the point must be dropped; a sweep
 * then counts the mapped points above ASCII.
 */
#include "platform/video/unicode_cp437.h"

#include <gtest/gtest.h>

#include <optional>

namespace vorkadel {
namespace {

struct TypedCase {
  char32_t point;
  std::optional<int> code;
};

TEST(UnicodeToCp437, MapsPrintableCharactersAndDropsTheRest) {
  const TypedCase cases[] = {
      {U'A', 65},       {U'z', 122}, {U'~', 126}, {U'0', 48},          {U' ', 32},   {U'é', 130},
      {U'ó', 162},      {U'ü', 129}, {U'Ç', 128}, {U'ë', 137},         {U'ï', 139},  {U'£', 156},
      {U'ß', 225},      {U'µ', 230}, {U'½', 171}, {U'─', 196},         {U'═', 205},  {U'█', 219},
      {U'\u00A0', 255}, {U'·', 250}, {U'€', {}},  {U'ő', {}},          {U'\t', {}},  {U'\r', {}},
      {U'\x7F', {}},    {U'☺', {}},  {U'⌂', {}},  {U'\U0001F600', {}}, {0xFFFD, {}},
  };
  for (const TypedCase& c : cases) {
    const std::optional<std::uint8_t> code = unicodeToCp437(c.point);
    // Widened to int, so that both sides have the table's type and a failure prints a number, not
    // a character.
    const std::optional<int> got = code ? std::optional<int>(*code) : std::nullopt;
    EXPECT_EQ(got, c.code) << "U+" << std::hex << static_cast<std::uint32_t>(c.point);
  }
}

TEST(UnicodeToCp437, EveryHighCodeHasExactlyOneCodePoint) {
  int found = 0;
  // Points below 0x80 stay out of the count, and 128 is the number of codes from 128 to 255.
  for (char32_t point = 0x80; point < 0x10000; ++point) {
    if (const auto code = unicodeToCp437(point)) {
      EXPECT_GE(*code, 128) << "U+" << std::hex << static_cast<std::uint32_t>(point);
      ++found;
    }
  }
  EXPECT_EQ(found, 128);
}

struct DecodeCase {
  const char* text;
  std::vector<char32_t> points;
};

TEST(DecodeUtf8, DecodesAndReplacesMalformedSequences) {
  // A malformed sequence gives one 0xFFFD as a whole, not one for each byte, and a plain byte
  // after it survives. In the valid E2 94 80 the payloads 2, 14 and 00 (hexadecimal) join to
  // 0x2500.
  const DecodeCase cases[] = {
      {"", {}},
      {"ab", {U'a', U'b'}},
      {"\xC3\xA9", {U'é'}},
      {"\xE2\x94\x80x", {U'─', U'x'}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xC3", {0xFFFD}},              // cut short at the end
      {"\xC3x", {0xFFFD, U'x'}},       // cut short before a plain byte
      {"\x80y", {0xFFFD, U'y'}},       // a lone follower
      {"\xC0\xAF", {0xFFFD}},          // an overlong form of '/'
      {"\xF4\x90\x80\x80", {0xFFFD}},  // beyond U+10FFFF
      {"\xFF", {0xFFFD}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(decodeUtf8(c.text), c.points) << "text: " << c.text;
  }
}

}  // namespace
}  // namespace vorkadel
