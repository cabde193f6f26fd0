#pragma once
// The picture formatting of printFormatted: a run of "#" is a numeric field that the value
// fills right-aligned; the picture's other characters are written as they stand.

#include <cstdint>
#include <string>
#include <string_view>

namespace vorkadel {

// The text printFormatted writes. A "." directly followed by "#" belongs to the field as its
// decimal point (the value's fraction is zeros). A value wider than its field is written whole
// with "%" in front. Only one value is given, so the text ends before a second field; a
// picture without a field is written alone.
std::string formatPicture(std::string_view picture, std::int32_t value);

}  // namespace vorkadel
