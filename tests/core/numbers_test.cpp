/*
 * Pins down the rounding of numbers to integers and the exact output of the random generator.
 * Conversion and floor are checked against small tables of values; the generator is checked
 * against a fixed sequence and then over a long run for its range and precision.
 */
#include "platform/core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random_unit.h"

namespace vorkadel {
namespace {

TEST(Numbers, ConversionGoesHalvesToEven) {
  struct Case {
    Extended value;
    std::int32_t expected;
  };
  // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Each value also fits 16 bits, so
  // both conversions share one table.
  constexpr Case CASES[] = {{0.5, 0},    {1.5, 2},       {2.5, 2},           {3.5, 4},
                            {-1.5, -2},  {-2.5, -2},     {-0.5, 0},          {2.4999, 2},
                            {2.5001, 3}, {-232.5, -232}, {11499.9997, 11500}};
  for (const Case& c : CASES) {
    EXPECT_EQ(toInt32(c.value), c.expected) << "value " << c.value;
    EXPECT_EQ(toInt16(c.value), c.expected) << "value " << c.value;
  }
}

TEST(Numbers, FloorStaysFloatingAndGoesDown) {
  EXPECT_EQ(floorOf(2.999), 2);
  EXPECT_EQ(floorOf(-0.001), -1);
  EXPECT_EQ(floorOf(-0.5), -1);
  EXPECT_EQ(floorOf(3.0), 3);
}

TEST(RandomUnit, ReplaysTheSameSequenceFromEveryStart) {
  constexpr double EXPECTED[] = {0.7055475, 0.5334240, 0.5795186, 0.2895625,
                                 0.3019480, 0.7747401, 0.0140176, 0.7607236};
  // The second pass builds a new generator, which must begin the sequence again.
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
    // 16777216 is 2^24, so the product is whole only when r is a multiple of 2^-24.
    ASSERT_EQ(r * 16777216.0f, std::floor(r * 16777216.0f));
  }
}

}  // namespace
}  // namespace vorkadel
