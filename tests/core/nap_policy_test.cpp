#include "platform/core/nap_policy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace vorkadel {
namespace {

// One step of a sequence: a service call, or the game counting (the counting loop or a counted
// wait), repeated so many times.
struct Step {
  char what;  // 'n' no key, 'k' key taken, 'c' clock changed, 'u' clock unchanged, 'w' counted
  int times;
};

constexpr std::pair<char, ServiceCall> CALLS[] = {{'n', ServiceCall::NoKey},
                                                  {'k', ServiceCall::KeyTaken},
                                                  {'c', ServiceCall::ClockRead},
                                                  {'u', ServiceCall::ClockUnchanged}};

// The naps the sequence takes, in ms, run together: "0x3 1x2" is three calls without a nap,
// then two of 1 ms.
std::string napsOf(const std::vector<Step>& steps) {
  NapPolicy policy;
  std::vector<std::pair<long, int>> runs;
  for (const Step& step : steps) {
    for (int i = 0; i < step.times; ++i) {
      if (step.what == 'w') {
        policy.busy();
        continue;
      }
      const auto call = std::find_if(std::begin(CALLS), std::end(CALLS),
                                     [&](const auto& named) { return named.first == step.what; });
      const long nap_us = static_cast<long>(policy.napAfter(call->second).count());
      if (runs.empty() || runs.back().first != nap_us) {
        runs.emplace_back(nap_us, 0);
      }
      ++runs.back().second;
    }
  }
  std::string text;
  for (const auto& [nap_us, count] : runs) {
    if (!text.empty()) text += ' ';
    text += std::to_string(nap_us / 1000) + "x" + std::to_string(count);
  }
  return text;
}

TEST(NapPolicy, NapsFollowTheCallsOfTheWaitLoops) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* naps;
  };
  const Case cases[] = {
      {"the title's polls: 1 ms, 2 ms past 200 calls, 5 ms past 1000",
       {{'n', 1200}},
       "0x1 1x199 2x800 5x200"},
      {"an unchanged clock idles like an empty poll", {{'u', 3}, {'n', 2}}, "0x1 1x4"},
      {"a key ends the idling", {{'n', 300}, {'k', 1}, {'n', 3}}, "0x1 1x199 2x100 0x2 1x2"},
      {"a changed clock takes no nap and keeps the idling",
       {{'u', 250}, {'c', 1}, {'u', 2}},
       "0x1 1x199 2x50 0x1 2x2"},
      {"a wait on the clock reaches the longest naps",
       {{'u', 600}, {'c', 1}, {'u', 600}},
       "0x1 1x199 2x400 0x1 2x400 5x200"},
      // The aim loop: one poll after each counted wait, however long the game idled before.
      {"the poll after a counted wait never naps",
       {{'n', 1500}, {'w', 1}, {'n', 1}, {'w', 1}, {'n', 1}, {'w', 1}, {'n', 1}},
       "0x1 1x199 2x800 5x500 0x3"},
      {"a second poll after a counted wait naps", {{'w', 1}, {'n', 2}}, "0x1 1x1"},
      {"a key taken takes no nap", {{'n', 5}, {'k', 3}}, "0x1 1x4 0x3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(napsOf(c.steps), c.naps) << c.what;
  }
}

}  // namespace
}  // namespace vorkadel
