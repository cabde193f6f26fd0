/*
 * Checks formatPicture, which copies the text of a picture and writes a number right-aligned into
 * its first run of hashes. The first test covers whole-number fields, the second decimal points,
 * further fields and pictures without a field.
 */
#include "platform/video/formatted_number.h"

#include <gtest/gtest.h>

namespace vorkadel {
namespace {

TEST(FormatPicture, WritesThePicturesOfTheGame) {
  struct Case {
    const char* picture;
    std::int32_t value;
    const char* text;
  };
  // A minus sign takes a position of the field, so -12 overflows "##" just as 123 does. An
  // overflowing number is written in full behind a percent sign. The smallest value is written as
  // a subtraction because 2147483648 does not fit a 32-bit int literal.
  const Case CASES[] = {
      {"Score:####", 0, "Score:   0"},
      {"Score:####", 250, "Score: 250"},
      {"Score:####", 9999, "Score:9999"},
      {"Score:####", -12, "Score: -12"},
      {"Schot:##", 1, "Schot: 1"},
      {"Schot:##", 25, "Schot:25"},
      {"## Punten", 7, " 7 Punten"},
      {"## Punten", 0, " 0 Punten"},
      {"## Punten", 10, "10 Punten"},
      {"## Punt", 1, " 1 Punt"},
      {"##", 5, " 5"},
      {"##", 123, "%123"},
      {"##", -5, "-5"},
      {"##", -12, "%-12"},
      {"#######", 1234567, "1234567"},
      {"#######", 42, "     42"},
      {"#######", 12345678, "%12345678"},
      {"#######", -2147483647 - 1, "%-2147483648"},
      {" -.  Uw score ....... #######", 187, " -.  Uw score .......     187"},
      {" -.  Uw score ....... #######", 0, " -.  Uw score .......       0"},
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(formatPicture(c.picture, c.value), c.text)
        << "\"" << c.picture << "\" with " << c.value;
  }
}

TEST(FormatPicture, PointBeforeHashIsTheDecimalPointAndSecondFieldIsLeftOut) {
  struct Case {
    const char* picture;
    std::int32_t value;
    const char* text;
  };
  // A point counts as the decimal point only when a hash follows it; in "a. b" and "x##." it is
  // plain text. Output stops where a second field would begin, so "## en ##" ends after "en ".
  const Case CASES[] = {
      {"##.##", 5, " 5.00"},         {"##.##", -3, "-3.00"},
      {"#.#", 42, "%42.0"},          {".##", 0, ".00"},
      {"a. b", 1, "a. b"},           {"## en ##", 3, " 3 en "},
      {"x##.", 12, "x12."},          {"", 9, ""},
      {"geen veld", 9, "geen veld"},
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(formatPicture(c.picture, c.value), c.text)
        << "\"" << c.picture << "\" with " << c.value;
  }
}

}  // namespace
}  // namespace vorkadel
