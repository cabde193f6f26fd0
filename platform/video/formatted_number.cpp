/*
 * Writes one whole number into the first numeric field of a picture. formatPicture copies the text
 * before the field, measures the field with fieldAt, lets fieldText pad or mark the number, and
 * copies the text after it.
 */
#include "platform/video/formatted_number.h"

namespace vorkadel {

namespace {

struct NumericField {
  std::size_t integerPositions = 0;
  std::size_t decimals = 0;
  bool hasPoint = false;

  // Equals the number of picture characters the field takes up, which formatPicture relies on to
  // skip past it.
  std::size_t width() const { return integerPositions + (hasPoint ? 1 + decimals : 0); }
};

bool fieldStartsAt(std::string_view picture, std::size_t i) {
  return picture[i] == '#' ||
         (picture[i] == '.' && i + 1 < picture.size() && picture[i + 1] == '#');
}

std::size_t hashRun(std::string_view picture, std::size_t i) {
  std::size_t length = 0;
  while (i + length < picture.size() && picture[i + length] == '#') ++length;
  return length;
}

NumericField fieldAt(std::string_view picture, std::size_t i) {
  NumericField field;
  field.integerPositions = hashRun(picture, i);
  const std::size_t point = i + field.integerPositions;
  // A point without a "#" after it stays out of the field and is copied as a literal.
  if (point + 1 < picture.size() && picture[point] == '.' && picture[point + 1] == '#') {
    field.hasPoint = true;
    field.decimals = hashRun(picture, point + 1);
  }
  return field;
}

std::string fieldText(const NumericField& field, std::int32_t value) {
  // A field of decimals only shows no leading 0.
  std::string text = (value == 0 && field.integerPositions == 0) ? "" : std::to_string(value);
  if (field.hasPoint) text += "." + std::string(field.decimals, '0');
  // The sign and the decimals count towards the width. For "##.##", 7 becomes "7.00" and gets one
  // space in front, while 123 becomes "123.00", six characters against five, and is written as
  // "%123.00".
  if (text.size() > field.width()) return "%" + text;
  return std::string(field.width() - text.size(), ' ') + text;
}

// Appends the characters from i up to the next field or the end; returns where it stopped.
std::size_t copyLiterals(std::string_view picture, std::size_t i, std::string& out) {
  while (i < picture.size() && !fieldStartsAt(picture, i)) out += picture[i++];
  return i;
}

}  // namespace

std::string formatPicture(std::string_view picture, std::int32_t value) {
  std::string out;
  std::size_t i = copyLiterals(picture, 0, out);
  if (i == picture.size()) return out;
  const NumericField field = fieldAt(picture, i);
  out += fieldText(field, value);
  copyLiterals(picture, i + field.width(), out);
  return out;
}

}  // namespace vorkadel
