#pragma once
// Moments and lengths on the virtual clock, as the tests write them.

#include <cstdint>

#include "platform/headless/virtual_machine.h"

namespace vorkadel::test {

inline constexpr std::int64_t MS = 1'000'000;

constexpr std::int64_t secondsNs(double seconds) {
  return static_cast<std::int64_t>(seconds * NS_PER_SECOND);
}

// The PC clock moves in steps of 65536 / 1 193 182 s (about 55 ms) and shows hundredths, so a
// wait whose t0 falls anywhere within a step lasts up to a step and a hundredth less or more
// than its limit.
inline constexpr std::int64_t CLOCK_STEP_NS = 65536LL * NS_PER_SECOND / 1193182;
inline constexpr std::int64_t CLOCK_WAIT_SLACK_NS = CLOCK_STEP_NS + 10 * MS;

}  // namespace vorkadel::test
