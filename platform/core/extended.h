#pragma once
// Extended precision as the game's formulas were computed: a 64-bit mantissa, every operation
// rounded to nearest with ties to even. Done in software so that every processor gives the
// same bits: long double is that format only on x86; elsewhere it is a 113-bit quad or a double.
// The exponent has 32 bits instead of the old format's 15; nothing the game computes comes near
// either limit, so neither overflow nor underflow is modelled.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <limits>

#include "platform/core/bit_cast.h"

namespace vorkadel {

class Extended {
 public:
  // Integers up to 64 bits, singles and doubles convert exactly, as they did into extended.
  constexpr Extended() = default;
  template <std::integral Integer>
  constexpr Extended(Integer value) {
    if (value == 0) return;
    negative_ = value < 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (negative_) magnitude = 0 - magnitude;
    setFinite(magnitude, 63);
  }
  constexpr Extended(double value) { setFromDouble(value); }
  constexpr Extended(float value) : Extended(static_cast<double>(value)) {}
  Extended(long double) = delete;  // its width depends on the processor

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b) { return a + -b; }
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  constexpr Extended operator-() const {
    Extended negated = *this;
    negated.negative_ = !negative_;
    return negated;
  }
  Extended& operator+=(Extended other) { return *this = *this + other; }
  Extended& operator-=(Extended other) { return *this = *this - other; }
  Extended& operator*=(Extended other) { return *this = *this * other; }
  Extended& operator/=(Extended other) { return *this = *this / other; }

  // Exact comparisons; a NaN is unordered, and -0 equals +0.
  friend std::partial_ordering operator<=>(const Extended& a, const Extended& b);
  friend bool operator==(const Extended& a, const Extended& b) { return (a <=> b) == 0; }

  friend Extended sqrt(Extended value);
  friend constexpr Extended abs(Extended value) {
    value.negative_ = false;
    return value;
  }

  // The integer nearest to the value (ties to even), and the greatest integer not above it.
  Extended roundedHalfEven() const;
  Extended floored() const;
  // The value of an integral Extended; saturates beyond 64 bits, NaN gives 0.
  std::int64_t toInt64() const;

  // Rounded to nearest, ties to even, as a store into a variable of that type rounds.
  float toFloat() const;
  double toDouble() const;

  bool isNan() const { return kind_ == Kind::NaN; }
  bool isFinite() const { return kind_ == Kind::Zero || kind_ == Kind::Finite; }
  bool signBit() const { return negative_; }

  // The exact bits, for tests and failure messages: sign, mantissa, exponent of its top bit.
  std::uint64_t mantissa() const { return mantissa_; }
  std::int32_t exponent() const { return exponent_; }

  friend std::ostream& operator<<(std::ostream& out, const Extended& value);

 private:
  enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };

  // The finite value (high x 2^64 + low) x 2^scale, nonzero, to the nearest 64-bit mantissa;
  // `inexact` says that a remainder below its lowest bit was cut off.
  static Extended rounded(bool negative, std::uint64_t high, std::uint64_t low, std::int32_t scale,
                          bool inexact);
  static Extended signedZero(bool negative);
  static Extended wholeNumber(bool negative, std::uint64_t magnitude);
  // Infinities and NaNs follow the IEEE rules of any binary format: a double with the same
  // sign and class (finite values as 1, zeros as 0) gives the same special result.
  double standIn() const;
  bool magnitudeBelow(const Extended& other) const;

  constexpr void setFinite(std::uint64_t magnitude, std::int32_t top_bit_exponent) {
    const int shift = std::countl_zero(magnitude);
    kind_ = Kind::Finite;
    mantissa_ = magnitude << shift;
    exponent_ = top_bit_exponent - shift;
  }

  constexpr void setFromDouble(double value) {
    constexpr int FRACTION_BITS = std::numeric_limits<double>::digits - 1;
    constexpr std::uint64_t FRACTION_MASK = (std::uint64_t{1} << FRACTION_BITS) - 1;
    constexpr int EXPONENT_ALL_ONES = 0x7FF;
    constexpr int BIAS = 1023;
    const auto bits = bitCast<std::uint64_t>(value);
    negative_ = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> FRACTION_BITS) & EXPONENT_ALL_ONES);
    const std::uint64_t fraction = bits & FRACTION_MASK;
    if (biased == EXPONENT_ALL_ONES) {
      kind_ = fraction == 0 ? Kind::Infinite : Kind::NaN;
    } else if (biased == 0) {
      if (fraction != 0) setFinite(fraction, 63 - BIAS + 1 - FRACTION_BITS);
    } else {
      setFinite(fraction | (FRACTION_MASK + 1), 63 + biased - BIAS - FRACTION_BITS);
    }
  }

  Kind kind_ = Kind::Zero;
  bool negative_ = false;
  std::int32_t exponent_ = 0;   // a finite value is mantissa_ x 2^(exponent_ - 63)
  std::uint64_t mantissa_ = 0;  // its top bit set when finite
};

}  // namespace vorkadel
