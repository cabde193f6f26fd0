/*
 * Steps a 24-bit linear congruential generator and scales its state to a fraction.
 */
#include "platform/core/random_unit.h"

namespace vorkadel {

namespace {
constexpr std::uint32_t MULTIPLIER = 0xFD43FD;
constexpr std::uint32_t INCREMENT = 0xC39EC3;
constexpr std::uint32_t MASK = 0xFFFFFF;
constexpr Single SCALE = 16777216.0f;
}  // namespace

Single RandomGenerator::randomUnit() {
  state_ = static_cast<std::uint32_t>(
      (static_cast<std::uint64_t>(state_) * MULTIPLIER + INCREMENT) & MASK);
  // A 24-bit state fits a float exactly, so the quotient never rounds up to 1.
  return static_cast<Single>(state_) / SCALE;
}

}  // namespace vorkadel
