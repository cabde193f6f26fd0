#include "platform/core/numbers.h"

#include <gtest/gtest.h>

#include "platform/core/random_unit.h"

namespace vorkadel {
namespace {

TEST(Numbers, ConversionGoesHalvesToEven) {
  struct Case {
    Extended value;
    std::int32_t expected;
  };
  constexpr Case CASES[] = {{0.5L, 0},    {1.5L, 2},       {2.5L, 2},           {3.5L, 4},
                            {-1.5L, -2},  {-2.5L, -2},     {-0.5L, 0},          {2.4999L, 2},
                            {2.5001L, 3}, {-232.5L, -232}, {11499.9997L, 11500}};
  for (const Case& c : CASES) {
    EXPECT_EQ(toInt32(c.value), c.expected) << "value " << double(c.value);
    EXPECT_EQ(toInt16(c.value), c.expected) << "value " << double(c.value);
  }
}

TEST(Numbers, FloorStaysFloatingAndGoesDown) {
  EXPECT_EQ(floorOf(2.999L), 2.0L);
  EXPECT_EQ(floorOf(-0.001L), -1.0L);
  EXPECT_EQ(floorOf(-0.5L), -1.0L);
  EXPECT_EQ(floorOf(3.0L), 3.0L);
}

TEST(Numbers, IntermediatesKeepAWiderMantissaThanDouble) {
  // 2^64 - 1 fits a 64-bit mantissa exactly but not a double's 53 bits.
  const Extended wide = 18446744073709551615.0L;
  EXPECT_NE(wide - 18446744073709551614.0L, 0.0L);
}

TEST(RandomUnit, ReplaysTheSameSequenceFromEveryStart) {
  constexpr double EXPECTED[] = {0.7055475, 0.5334240, 0.5795186, 0.2895625,
                                 0.3019480, 0.7747401, 0.0140176, 0.7607236};
  for (int start = 0; start < 2; ++start) {
    RandomGenerator random;
    for (double expected : EXPECTED) EXPECT_NEAR(random.randomUnit(), expected, 5e-8);
  }
}

TEST(RandomUnit, StaysWithinTheUnitIntervalAndIsExactInSingle) {
  RandomGenerator random;
  for (int i = 0; i < 100000; ++i) {
    const Single r = random.randomUnit();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    ASSERT_EQ(r * 16777216.0f, std::floor(r * 16777216.0f));
  }
}

}  // namespace
}  // namespace vorkadel
