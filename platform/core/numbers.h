#pragma once
// The number rules every step relies on: single-precision storage, 64-bit-mantissa
// intermediates, conversions to integers with halves to even.

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace vorkadel {

using Single = float;
using Extended = long double;  // x87 extended precision on x86-64: a 64-bit mantissa

// Nearest integer, a value exactly halfway going to the even neighbour (2.5 -> 2, -1.5 -> -2).
inline Extended roundHalfEven(Extended value) {
  const Extended down = std::floor(value);
  const Extended diff = value - down;
  if (diff > 0.5L) return down + 1;
  if (diff < 0.5L) return down;
  return std::fmod(down, 2.0L) == 0 ? down : down + 1;
}

inline std::int32_t toInt32(Extended value) {
  return static_cast<std::int32_t>(roundHalfEven(value));
}

inline std::int16_t toInt16(Extended value) {
  return static_cast<std::int16_t>(roundHalfEven(value));
}

// The greatest integer not above the value, kept as a floating value: floor(-0.5) = -1.
inline Extended floorOf(Extended value) {
  return std::floor(value);
}

// Storing into a variable rounds to single precision.
inline Single toSingle(Extended value) {
  return static_cast<Single>(value);
}

}  // namespace vorkadel
