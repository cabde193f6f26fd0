#pragma once
// The number rules every step relies on: single-precision storage, 64-bit-mantissa
// intermediates, conversions to integers with halves to even.

#include <cstdint>

#include "platform/core/extended.h"

namespace vorkadel {

using Single = float;

// Nearest integer, a value exactly halfway going to the even neighbour (2.5 -> 2, -1.5 -> -2).
inline Extended roundHalfEven(Extended value) {
  return value.roundedHalfEven();
}

// The game's values always lie in range; one beyond it saturates at 64 bits and then wraps.
inline std::int32_t toInt32(Extended value) {
  return static_cast<std::int32_t>(value.roundedHalfEven().toInt64());
}

inline std::int16_t toInt16(Extended value) {
  return static_cast<std::int16_t>(value.roundedHalfEven().toInt64());
}

// The greatest integer not above the value, kept as a floating value: floor(-0.5) = -1.
inline Extended floorOf(Extended value) {
  return value.floored();
}

// Storing into a variable rounds to single precision.
inline Single toSingle(Extended value) {
  return value.toFloat();
}

}  // namespace vorkadel
