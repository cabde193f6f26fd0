/*
 * Computes with 64-bit mantissas purely in integer arithmetic, using a 128-bit type as workspace.
 * Addition, multiplication, division and square root each build a wide result, mark any bits they
 * lost, and hand it to rounded(), which normalises it and rounds to nearest even. Infinite and NaN
 * operands leave early through standIn(), so that double arithmetic picks the special result.
 * Conversion to float or double rounds once more, at the target's width, in toBinary.
 */
#include "platform/core/extended.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace vorkadel {

namespace {

// __extension__ keeps pedantic builds from complaining about the non-standard 128-bit type.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t TOP_BIT = std::uint64_t{1} << 63;

constexpr std::uint64_t high(Wide value) {
  return static_cast<std::uint64_t>(value >> 64);
}
constexpr std::uint64_t low(Wide value) {
  return static_cast<std::uint64_t>(value);
}

// Gives 128 for zero, too large a shift for a Wide, so callers must rule out zero first.
constexpr int leadingZeros(Wide value) {
  return high(value) != 0 ? std::countl_zero(high(value)) : 64 + std::countl_zero(low(value));
}

struct SquareRoot {
  std::uint64_t root = 0;
  Wide remainder = 0;
};

// Digit by digit: the greatest root with root^2 <= radicand, and radicand - root^2.
SquareRoot integerSquareRoot(Wide radicand) {
  Wide remainder = radicand;
  Wide root = 0;
  // The highest power of four in 128 bits; it steps down by fours, one root digit at a time. For
  // radicand 10 it starts working at 4: remainder 6, root 4; then at 1: remainder 1, root 3.
  Wide bit = Wide{1} << 126;
  while (bit > remainder) bit >>= 2;
  while (bit != 0) {
    if (remainder >= root + bit) {
      remainder -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return {low(root), remainder};
}

// The value mantissa x 2^(exponent - 63) rounded to a binary format of Float's width.
template <typename Float, typename Bits>
Float toBinary(bool negative, std::uint64_t mantissa, std::int32_t exponent) {
  constexpr int DIGITS = std::numeric_limits<Float>::digits;
  // numeric_limits counts exponents for mantissas in [0.5, 1), one more than the 1.x form used
  // here: float gives -126 and 127.
  constexpr int MIN_EXPONENT = std::numeric_limits<Float>::min_exponent - 1;
  constexpr int MAX_EXPONENT = std::numeric_limits<Float>::max_exponent - 1;
  constexpr Bits SIGN = Bits{1} << (sizeof(Bits) * 8 - 1);
  // An exponent field of all ones over a zero fraction; for float 255 << 23.
  constexpr Bits INFINITE = static_cast<Bits>(2 * MAX_EXPONENT + 1) << (DIGITS - 1);
  const Bits sign = negative ? SIGN : Bits{0};
  if (exponent > MAX_EXPONENT) return bitCast<Float>(sign | INFINITE);
  // Below the normal range the unit stays that of the smallest subnormal.
  const std::int64_t below_normal = std::max<std::int64_t>(0, MIN_EXPONENT - exponent);
  const std::int64_t dropped = 64 - DIGITS + below_normal;
  // The value is below half the smallest subnormal, so it rounds to zero and keeps its sign.
  if (dropped > 64) return bitCast<Float>(sign);
  // A 64-bit shift by 64 is undefined, so that case is spelled out: nothing is kept and the whole
  // mantissa is the remainder.
  const std::uint64_t kept = dropped == 64 ? 0 : mantissa >> dropped;
  const std::uint64_t rest = dropped == 64 ? mantissa : mantissa - (kept << dropped);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  const std::uint64_t units = kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
  // A carry out of the mantissa runs into the exponent field, up to infinity.
  Bits bits = static_cast<Bits>(units);
  // units still holds the leading 1 that a normal number leaves implicit, so it is subtracted and
  // the biased exponent added: 1.0f has units 2^23 and becomes 127 << 23. A subnormal has no
  // implicit bit and a zero exponent field, so its units are already the pattern.
  if (below_normal == 0) {
    bits = static_cast<Bits>(static_cast<Bits>(exponent + MAX_EXPONENT) << (DIGITS - 1)) +
           static_cast<Bits>(units - (std::uint64_t{1} << (DIGITS - 1)));
  }
  return bitCast<Float>(sign | std::min(bits, INFINITE));
}

}  // namespace

// The magnitude must be nonzero. It is shifted until its top bit is at 127; the high half becomes
// the mantissa and the low half decides the rounding. Magnitude 1 with scale 0 shifts by 127 and
// gets exponent 0.
Extended Extended::rounded(bool negative, std::uint64_t high_bits, std::uint64_t low_bits,
                           std::int32_t scale, bool inexact) {
  const Wide magnitude = (Wide{high_bits} << 64) | low_bits;
  const int shift = leadingZeros(magnitude);
  const Wide normal = magnitude << shift;
  Extended result;
  result.kind_ = Kind::Finite;
  result.negative_ = negative;
  result.mantissa_ = high(normal);
  result.exponent_ = scale + 127 - shift;
  // The cut-off remainder lies below every bit kept in `rest`, so it only breaks ties.
  const std::uint64_t rest = low(normal) | (inexact ? 1 : 0);
  if (rest > TOP_BIT || (rest == TOP_BIT && (result.mantissa_ & 1) != 0)) {
    // A mantissa of all ones wraps to 0 when rounded up, which stands for 2^64: the top bit is
    // restored and the exponent raised by one.
    if (++result.mantissa_ == 0) {
      result.mantissa_ = TOP_BIT;
      ++result.exponent_;
    }
  }
  return result;
}

Extended Extended::signedZero(bool negative) {
  Extended zero;
  zero.negative_ = negative;
  return zero;
}

Extended Extended::wholeNumber(bool negative, std::uint64_t magnitude) {
  // setFinite would shift a zero by 64 bits, so zero takes its own path, which also keeps the
  // sign.
  if (magnitude == 0) return signedZero(negative);
  Extended whole;
  whole.negative_ = negative;
  whole.setFinite(magnitude, 63);
  return whole;
}

// Sign and class are enough to settle a special result: infinity times -3 is worked out as
// infinity times -1, and infinity times zero as a NaN.
double Extended::standIn() const {
  switch (kind_) {
    case Kind::Zero:
      return negative_ ? -0.0 : 0.0;
    case Kind::Finite:
      return negative_ ? -1.0 : 1.0;
    case Kind::Infinite:
      return negative_ ? -std::numeric_limits<double>::infinity()
                       : std::numeric_limits<double>::infinity();
    case Kind::NaN:
      break;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

// Valid for two finite nonzero values only: with both top bits set, the larger exponent decides
// and the mantissas matter only when exponents match.
bool Extended::magnitudeBelow(const Extended& other) const {
  if (exponent_ != other.exponent_) return exponent_ < other.exponent_;
  return mantissa_ < other.mantissa_;
}

Extended operator+(Extended a, Extended b) {
  using Kind = Extended::Kind;
  if (!a.isFinite() || !b.isFinite()) return Extended(a.standIn() + b.standIn());
  if (a.kind_ == Kind::Zero) {
    // The sum of two zeros is negative only when both are.
    return b.kind_ == Kind::Zero ? Extended::signedZero(a.negative_ && b.negative_) : b;
  }
  if (b.kind_ == Kind::Zero) return a;
  // With the larger magnitude in a, the subtraction below cannot go under zero and the result
  // takes a's sign.
  if (a.magnitudeBelow(b)) std::swap(a, b);
  // The larger mantissa sits at bits 126..63; the smaller one, shifted by the exponents' gap,
  // keeps every bit down to bit 0, and what falls below is folded into bit 0, far below the
  // rounding position of a sum that can then cancel at most one bit.
  const Wide larger = Wide{a.mantissa_} << 63;
  const std::int64_t gap = std::int64_t{a.exponent_} - b.exponent_;
  // From a gap of 127 on, no bit of b would survive the shift, so just the marker bit stands for
  // it; this also avoids shifting by 128 or more.
  Wide smaller = gap >= 127 ? Wide{1} : (Wide{b.mantissa_} << 63) >> gap;
  if (gap < 127 && (smaller << gap) != Wide{b.mantissa_} << 63) smaller |= 1;
  const Wide sum = a.negative_ == b.negative_ ? larger + smaller : larger - smaller;
  // Exact cancellation gives +0 whichever operand was negative, and rounded() cannot take a zero.
  if (sum == 0) return Extended::signedZero(false);
  return Extended::rounded(a.negative_, high(sum), low(sum), a.exponent_ - 126, false);
}

Extended operator*(Extended a, Extended b) {
  using Kind = Extended::Kind;
  if (!a.isFinite() || !b.isFinite()) return Extended(a.standIn() * b.standIn());
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) return Extended::signedZero(negative);
  // Two 64-bit mantissas multiply exactly in 128 bits, so rounding happens once. Each mantissa
  // carries a scale of exponent - 63, hence the 126.
  const Wide product = Wide{a.mantissa_} * b.mantissa_;
  return Extended::rounded(negative, high(product), low(product), a.exponent_ + b.exponent_ - 126,
                           false);
}

Extended operator/(Extended a, Extended b) {
  using Kind = Extended::Kind;
  // Division by zero goes this way too: the doubles yield infinity, or NaN for 0/0, and the
  // integer division below never sees a zero divisor.
  if (!a.isFinite() || !b.isFinite() || b.kind_ == Kind::Zero) {
    return Extended(a.standIn() / b.standIn());
  }
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ == Kind::Zero) return Extended::signedZero(negative);
  // Two steps of long division give 64 + 62 quotient bits, two more than the mantissa needs
  // for its rounding bit; the rest only says whether anything was left.
  const Wide first_dividend = Wide{a.mantissa_} << 64;
  const Wide first = first_dividend / b.mantissa_;
  const Wide second_dividend = (first_dividend % b.mantissa_) << 64;
  const Wide second = second_dividend / b.mantissa_;
  // The two quotient bits that do not fit below count as remainder, together with what the second
  // step left over.
  const bool inexact = (second & 3) != 0 || second_dividend % b.mantissa_ != 0;
  const Wide quotient = (first << 62) | (second >> 2);
  return Extended::rounded(negative, high(quotient), low(quotient), a.exponent_ - b.exponent_ - 126,
                           inexact);
}

Extended sqrt(Extended value) {
  using Kind = Extended::Kind;
  // Must come before the sign test, because the root of -0 is -0 and not a NaN.
  if (value.kind_ == Kind::Zero || value.isNan()) return value;
  if (value.negative_) return Extended(std::numeric_limits<double>::quiet_NaN());
  if (value.kind_ == Kind::Infinite) return value;
  // mantissa x 2^power with an even power, the radicand's top bit at 126 or 127, so that the
  // root has exactly 64 bits. The root is never halfway: it rounds up when past root + 1/2.
  const std::int64_t power = std::int64_t{value.exponent_} - 63;
  // power - shift has to be even to be halved. For 1.0 power is -63, so the shift is 63, the
  // radicand 2^126 and the root 2^63.
  const int shift = (power % 2 == 0) ? 64 : 63;
  const SquareRoot root = integerSquareRoot(Wide{value.mantissa_} << shift);
  // (root + 1/2)^2 is root^2 + root + 1/4, so a whole remainder is past the half exactly when it
  // exceeds root.
  const bool past_half = root.remainder > root.root;
  const Wide doubled = (Wide{root.root} << 1) | (past_half ? 1 : 0);
  return Extended::rounded(false, high(doubled), low(doubled),
                           static_cast<std::int32_t>((power - shift) / 2 - 1), root.remainder != 0);
}

std::partial_ordering operator<=>(const Extended& a, const Extended& b) {
  using Kind = Extended::Kind;
  if (a.isNan() || b.isNan()) return std::partial_ordering::unordered;
  const auto signum = [](const Extended& v) {
    return v.kind_ == Kind::Zero ? 0 : (v.negative_ ? -1 : 1);
  };
  const int sign_a = signum(a);
  const int sign_b = signum(b);
  // Two zeros compare equal here whatever their signs; past this point both values are nonzero
  // with the same sign.
  if (sign_a != sign_b || sign_a == 0) return sign_a <=> sign_b;
  std::strong_ordering magnitude = std::strong_ordering::equal;
  if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
    magnitude = (a.kind_ == Kind::Infinite) <=> (b.kind_ == Kind::Infinite);
  } else if (a.exponent_ != b.exponent_) {
    magnitude = a.exponent_ <=> b.exponent_;
  } else {
    magnitude = a.mantissa_ <=> b.mantissa_;
  }
  // Among negatives the larger magnitude is the smaller value, so the order is flipped.
  return sign_a > 0 ? magnitude : 0 <=> magnitude;
}

// Splits the mantissa at the binary point and compares the fraction, moved to the top of the word,
// with one half. 2.5 has whole 2 and a tie, so it stays at 2; 3.5 goes to 4; -0.5 gives -0.
Extended Extended::roundedHalfEven() const {
  // From exponent 63 on, the lowest mantissa bit is worth at least 1, so the value is already
  // whole.
  if (kind_ != Kind::Finite || exponent_ >= 63) return *this;
  if (exponent_ < -1) return signedZero(negative_);  // below one half
  const int fraction_bits = 63 - exponent_;          // 1 to 64
  const std::uint64_t whole = fraction_bits == 64 ? 0 : mantissa_ >> fraction_bits;
  const std::uint64_t rest = fraction_bits == 64 ? mantissa_ : mantissa_ << (64 - fraction_bits);
  const bool up = rest > TOP_BIT || (rest == TOP_BIT && (whole & 1) != 0);
  return wholeNumber(negative_, whole + (up ? 1 : 0));
}

Extended Extended::floored() const {
  if (kind_ != Kind::Finite || exponent_ >= 63) return *this;
  // A magnitude below 1 lies between -1 and 0 when negative, so its floor is -1.
  if (exponent_ < 0) return negative_ ? Extended(-1) : signedZero(false);
  const int fraction_bits = 63 - exponent_;  // 1 to 63
  const std::uint64_t whole = mantissa_ >> fraction_bits;
  const bool cut = (mantissa_ << (64 - fraction_bits)) != 0;
  // Dropping the fraction moves a negative value up, so one is added to the magnitude: -2.5 has
  // whole 2 and becomes -3.
  return wholeNumber(negative_, whole + (negative_ && cut ? 1 : 0));
}

std::int64_t Extended::toInt64() const {
  constexpr auto LARGEST = std::numeric_limits<std::int64_t>::max();
  constexpr auto SMALLEST = std::numeric_limits<std::int64_t>::min();
  if (kind_ == Kind::NaN || kind_ == Kind::Zero || (kind_ == Kind::Finite && exponent_ < 0)) {
    return 0;
  }
  // Exponent 63 means a magnitude of at least 2^63. Exactly -2^63 also lands here, and SMALLEST is
  // its true value.
  if (kind_ == Kind::Infinite || exponent_ >= 63) return negative_ ? SMALLEST : LARGEST;
  const auto magnitude = static_cast<std::int64_t>(mantissa_ >> (63 - exponent_));
  return negative_ ? -magnitude : magnitude;
}

float Extended::toFloat() const {
  if (kind_ == Kind::Finite) return toBinary<float, std::uint32_t>(negative_, mantissa_, exponent_);
  return static_cast<float>(standIn());
}

double Extended::toDouble() const {
  if (kind_ == Kind::Finite)
    return toBinary<double, std::uint64_t>(negative_, mantissa_, exponent_);
  return standIn();
}

// The decimal is rounded to the stream's precision, while the hex mantissa and exponent are exact.
// The caller's format flags are put back afterwards.
std::ostream& operator<<(std::ostream& out, const Extended& value) {
  const std::ios_base::fmtflags flags = out.flags();
  out << value.toDouble() << " (" << (value.negative_ ? "-" : "+") << "0x" << std::hex
      << value.mantissa_ << std::dec << " p" << value.exponent_ << ")";
  out.flags(flags);
  return out;
}

}  // namespace vorkadel
