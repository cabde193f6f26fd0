#pragma once

#include <cstdint>

#include "platform/core/numbers.h"

namespace vorkadel {

// The runtime's generator: never seeded, so every start replays the same sequence.
class RandomGenerator {
 public:
  // The next value, 0 <= r < 1: s = (s x 16 598 013 + 12 820 163) mod 2^24, r = s / 2^24.
  Single randomUnit();

 private:
  std::uint32_t state_ = 0x50000;
};

}  // namespace vorkadel
