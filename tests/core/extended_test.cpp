/*
 * Checks that Extended computes like the x87's 80-bit format: a 64-bit mantissa, rounded to
 * nearest with ties to even. Tables of worked cases cover arithmetic, storing to float,
 * conversions, special values, comparison and rounding to whole numbers. Where long double has
 * that format, random operands are also run through both Extended and the processor and the
 * resulting bits compared.
 */
#include "platform/core/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace vorkadel {
namespace {

// The mantissa's leading bit is stored explicitly, and a value is mantissa / 2^63 x 2^exponent.
// TOP with exponent 0 is therefore 1, and TOP with exponent 64 is 2^64.
constexpr std::uint64_t TOP = std::uint64_t{1} << 63;

Extended powerOfTwo(int exponent) {
  // A power of two is exact in a double from 2^-1074 to 2^1023; outside that range the helper
  // would give zero or infinity.
  return Extended{std::ldexp(1.0, exponent)};
}

struct Bits {
  bool negative = false;
  std::uint64_t mantissa = 0;
  std::int32_t exponent = 0;
};

// Compares the three fields one by one, because == takes -0 and 0 as equal and would hide a wrong
// sign.
void expectBits(const Extended& value, Bits expected, const char* what) {
  EXPECT_EQ(value.signBit(), expected.negative) << what << ": " << value;
  EXPECT_EQ(value.mantissa(), expected.mantissa) << what << ": " << value;
  EXPECT_EQ(value.exponent(), expected.exponent) << what << ": " << value;
}

// Results that a 53-bit double or a 113-bit quad would round otherwise; the expected bits are
// the exact values rounded to 64 bits by hand.
TEST(Extended, RoundsEveryOperationToA64BitMantissaWithTiesToEven) {
  const Extended largest_whole = Extended{std::uint64_t{0xFFFF'FFFF'FFFF'FFFF}};
  const Extended two_pow_32_plus_1 = Extended{std::uint64_t{0x1'0000'0001}};
  struct Case {
    const char* what;
    Extended value;
    Bits expected;
  };
  // At 1 the mantissa's last bit is worth 2^-63, so 2^-64 is a tie and 3 x 2^-65 is three quarters
  // of a bit and rounds up. Just below 1 the last bit is worth 2^-64, which makes 2^-65 the tie.
  // The square is 2^64 + 2^33 + 1 with a last bit worth 2, so the final 1 is a tie and drops to
  // the even mantissa. The double 0.1 is slightly too large; times 10 the excess of 2^-54 survives
  // as 0x200, where double arithmetic would return 1.
  const Case CASES[] = {
      {"(2^64 - 1) + 1/2, a tie, to even", largest_whole + 0.5, {false, TOP, 64}},
      {"(2^64 - 1) - (2^64 - 2)", largest_whole - (largest_whole - 1), {false, TOP, 0}},
      {"1 + 2^-64, a tie, stays 1", Extended{1} + powerOfTwo(-64), {false, TOP, 0}},
      {"1 + 3 x 2^-65 rounds up", Extended{1} + 3 * powerOfTwo(-65), {false, TOP + 1, 0}},
      {"1 - 2^-65, a tie below 1, to even", Extended{1} - powerOfTwo(-65), {false, TOP, 0}},
      {"(2^32 + 1)^2, a tie",
       two_pow_32_plus_1 * two_pow_32_plus_1,
       {false, TOP + (1ULL << 32), 64}},
      {"1 / 3", Extended{1} / 3, {false, 0xAAAA'AAAA'AAAA'AAAB, -2}},
      {"-2 / 3", Extended{-2} / 3, {true, 0xAAAA'AAAA'AAAA'AAAB, -1}},
      {"1 / 10", Extended{1} / 10, {false, 0xCCCC'CCCC'CCCC'CCCD, -4}},
      {"sqrt 2 rounds down", sqrt(Extended{2}), {false, 0xB504'F333'F9DE'6484, 0}},
      {"sqrt 3 rounds up", sqrt(Extended{3}), {false, 0xDDB3'D742'C265'539E, 0}},
      {"sqrt 2^-1000", sqrt(powerOfTwo(-1000)), {false, TOP, -500}},
      {"0.1 (the double) x 10", Extended{0.1} * 10, {false, TOP + 0x200, 0}},
  };
  for (const Case& c : CASES) expectBits(c.value, c.expected, c.what);
}

TEST(Extended, StoringRoundsOnceMoreFromTheRoundedValue) {
  // The exact sum lies just above the single-precision tie 1 + 2^-24, but its extended value is
  // the tie itself, which goes to the even 1: a variable holds what the extended result rounds
  // to, as the old program stored it.
  const Extended sum = (Extended{1} + powerOfTwo(-24)) + powerOfTwo(-70);
  EXPECT_EQ(sum.toFloat(), 1.0f);
  // 2^-60 still fits into the 64 bits, so the sum stays above the tie and the float rounds up; the
  // 2^-70 above was already lost in the addition.
  EXPECT_EQ((Extended{1} + powerOfTwo(-24) + powerOfTwo(-60)).toFloat(), 1.0f + 0x1p-23f);
  struct Case {
    Extended value;
    float expected;
  };
  const Case CASES[] = {
      {Extended{16'777'217}, 16'777'216.0f},  // 2^24 + 1: a tie, to even
      {Extended{16'777'219}, 16'777'220.0f},  // 2^24 + 3: a tie, to even
      {Extended{0.1}, 0.1f},                  // the double's value rounds to 0.1f
      {Extended{1e39}, std::numeric_limits<float>::infinity()},
      {-Extended{1e39}, -std::numeric_limits<float>::infinity()},
      {Extended{1e-46}, 0.0f},                           // below half the smallest subnormal
      {Extended{1e-45}, 0x1p-149f},                      // the smallest subnormal
      {powerOfTwo(-128) * 3, 0x3p-128f},                 // subnormal, exact
      {powerOfTwo(-126) - powerOfTwo(-160), 0x1p-126f},  // rounds up into the normal range
  };
  for (const Case& c : CASES) EXPECT_EQ(c.value.toFloat(), c.expected) << c.value;
  // A negative value too small for a float becomes -0, which EXPECT_EQ could not tell from 0.
  EXPECT_TRUE(std::signbit((-Extended{1e-50}).toFloat()));
}

TEST(Extended, ConvertsIntegersSinglesAndDoublesExactly) {
  // The magnitude 2^63 fits the mantissa but has no positive int64 counterpart, so a conversion
  // that negates in int64 would overflow here.
  EXPECT_EQ(Extended{std::numeric_limits<std::int64_t>::min()}.toInt64(),
            std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(Extended{std::int64_t{-123'456'789'012'345}}.toInt64(), -123'456'789'012'345);
  // The last two values are the smallest subnormal and the smallest normal double.
  for (const double value : {0.1, -0.7055475, 1e300, 4.9e-324, 2.2250738585072014e-308}) {
    EXPECT_EQ(Extended{value}.toDouble(), value);
  }
  EXPECT_EQ(Extended{1.15f}.toFloat(), 1.15f);
  // Widening keeps the error the float already had: 1.15f does not become the double nearest to
  // 1.15.
  EXPECT_NE(Extended{1.15f}, Extended{1.15});
}

TEST(Extended, InfinitiesAndNaNsFollowTheIeeeRules) {
  const Extended inf{std::numeric_limits<double>::infinity()};
  EXPECT_EQ(Extended{1} / 0, inf);
  EXPECT_EQ(Extended{-1} / 0, -inf);
  EXPECT_EQ(Extended{1} / inf, 0);
  EXPECT_EQ(inf * -2, -inf);
  EXPECT_EQ(inf + 1e300, inf);
  EXPECT_TRUE((inf - inf).isNan());
  EXPECT_TRUE((inf * 0).isNan());
  EXPECT_TRUE((Extended{0} / 0).isNan());
  EXPECT_TRUE(sqrt(Extended{-1}).isNan());
  const Extended nan{std::numeric_limits<double>::quiet_NaN()};
  EXPECT_FALSE(nan == nan);
  // A NaN is unordered, so all four comparisons must be false; deriving >= from a negated < would
  // fail here.
  EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
  EXPECT_EQ(Extended{-0.0}, Extended{0});
  // Equality ignores a zero's sign, so these two look at the bit: -0 + -0 stays negative, while 3
  // - 3 gives +0 when rounding to nearest.
  EXPECT_TRUE((Extended{-0.0} + Extended{-0.0}).signBit());
  EXPECT_FALSE((Extended{3} - 3).signBit());
}

TEST(Extended, ComparesExactlyBeyondDoublePrecision) {
  const Extended big = Extended{std::uint64_t{1} << 62};
  // 2^62 + 1 needs 63 bits; as doubles both sides would be 2^62 and compare equal.
  EXPECT_LT(big, big + 1);
  EXPECT_GT(-big, -big - 1);
  EXPECT_LT(Extended{-3}, Extended{2});
  EXPECT_LT(Extended{0.25}, Extended{0.5});
  EXPECT_GT(Extended{std::numeric_limits<double>::infinity()}, Extended{1e300});
}

TEST(Extended, RoundsAndFloorsToWholeNumbers) {
  struct Case {
    Extended value;
    std::int64_t nearest;
    std::int64_t floor;
  };
  // The value just below 0.5 catches rounding done by adding 0.5 and flooring, which in double
  // precision yields 1. At 2^62 the last bit is worth 0.5, so the large cases are exact ties that
  // use the full mantissa: 2^62 + 0.5 goes down to the even 2^62, and -(2^62 + 1.5) goes to the
  // even -(2^62 + 2).
  const Case CASES[] = {
      {0.5, 0, 0},
      {1.5, 2, 1},
      {2.5, 2, 2},
      {-2.5, -2, -3},
      {-0.4, 0, -1},
      {0.49999999999999994, 0, 0},
      {Extended{std::uint64_t{1} << 62} + 0.5, std::int64_t{1} << 62, std::int64_t{1} << 62},
      {Extended{std::int64_t{-(std::int64_t{1} << 62) - 1}} - 0.5, -(std::int64_t{1} << 62) - 2,
       -(std::int64_t{1} << 62) - 2},
      {powerOfTwo(-100), 0, 0},
      {-powerOfTwo(-100), 0, -1},
      {Extended{std::uint64_t{0x7FFF'FFFF'FFFF'FFFF}} - 0.5, 0x7FFF'FFFF'FFFF'FFFE,
       0x7FFF'FFFF'FFFF'FFFE},
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(c.value.roundedHalfEven().toInt64(), c.nearest) << c.value;
    EXPECT_EQ(c.value.floored().toInt64(), c.floor) << c.value;
  }
  EXPECT_TRUE((-Extended{0.25}).roundedHalfEven().signBit());
}

#if LDBL_MANT_DIG == 64

// Operands of every kind of bit pattern: random, and runs of ones and zeros that put the exact
// result on or next to a tie.
class OperandSource {
 public:
  long double next() {
    // The top bit is set so that the number is normalised and never zero, which also keeps the
    // divisions below defined.
    std::uint64_t mantissa = random_() | TOP;
    // One case in four fills the low 0 to 63 bits with ones, one in four clears them, and the
    // other half stays random.
    switch (random_() % 4) {
      case 0:
        mantissa |= (std::uint64_t{1} << (random_() % 64)) - 1;
        break;
      case 1:
        mantissa &= ~((std::uint64_t{1} << (random_() % 64)) - 1) | TOP;
        break;
      default:
        break;
    }
    // Exponents from -40 to 39 keep the results far from overflow and underflow, which this
    // comparison does not cover.
    const int exponent = static_cast<int>(random_() % 80) - 40;
    const long double magnitude = std::ldexp(static_cast<long double>(mantissa), exponent - 63);
    return (random_() & 1) != 0 ? -magnitude : magnitude;
  }

 private:
  // A fixed seed gives the same operands on every run, so a mismatch can be repeated.
  std::mt19937_64 random_{20'260'101};
};

Extended asExtended(long double value) {
  if (value == 0) return Extended{std::signbit(value) ? -0.0 : 0.0};
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  // frexp returns a fraction from 0.5 to below 1, so scaling by 2^64 gives a whole number with its
  // top bit set and loses nothing. For 3 it is 0.75 with exponent 2: mantissa
  // 0xC000'0000'0000'0000 times 2^-62. Zero has no such form and is handled first, sign included;
  // infinities and NaNs must not be passed in.
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  const Extended magnitude = Extended{mantissa} * powerOfTwo(exponent - 64);
  return std::signbit(value) ? -magnitude : magnitude;
}

::testing::AssertionResult sameBits(const Extended& ours, long double x87) {
  const Extended expected = asExtended(x87);
  if (ours.signBit() == std::signbit(x87) && ours.mantissa() == expected.mantissa() &&
      ours.exponent() == expected.exponent()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "ours " << ours << ", x87 " << expected;
}

// Where long double is the x87 format, the processor itself is the reference.
TEST(Extended, GivesTheBitsOfTheX87ForEveryOperation) {
  OperandSource source;
  for (int i = 0; i < 20'000; ++i) {
    const long double a = source.next();
    const long double b = source.next();
    const Extended x = asExtended(a);
    const Extended y = asExtended(b);
    ASSERT_TRUE(sameBits(x + y, a + b)) << a << " + " << b;
    ASSERT_TRUE(sameBits(x - y, a - b)) << a << " - " << b;
    ASSERT_TRUE(sameBits(x * y, a * b)) << a << " * " << b;
    ASSERT_TRUE(sameBits(x / y, a / b)) << a << " / " << b;
    ASSERT_TRUE(sameBits(sqrt(abs(x)), std::sqrt(std::fabs(a)))) << "sqrt " << a;
    // nearbyint follows the current rounding mode, which by default is to nearest with ties to
    // even, as roundedHalfEven does.
    ASSERT_TRUE(sameBits(x.roundedHalfEven(), std::nearbyint(a))) << "nearest " << a;
    ASSERT_TRUE(sameBits(x.floored(), std::floor(a))) << "floor " << a;
    ASSERT_EQ(x.toFloat(), static_cast<float>(a)) << a;
    ASSERT_EQ(x.toDouble(), static_cast<double>(a)) << a;
    ASSERT_EQ(x < y, a < b) << a << " < " << b;
  }
}

#else

TEST(Extended, GivesTheBitsOfTheX87ForEveryOperation) {
  // Skipping under the same name keeps the test visible in the report on platforms without that
  // format.
  GTEST_SKIP() << "long double is not the x87 format here";
}

#endif

}  // namespace
}  // namespace vorkadel
