#include "platform/core/thread_priority.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorkadel {
namespace {

// A host that grants what it is told to and writes down what it was asked.
class ScriptedHost final : public ThreadPriority {
 public:
  explicit ScriptedHost(Scheduling grant) : grant_(grant) {}
  Scheduling raise() override {
    asked += "raise ";
    return grant_;
  }
  void lower() override { asked += "lower "; }

  std::string asked;

 private:
  Scheduling grant_;
};

// Each case: what the thread does ('c' a long computation, 'w' a wait), the hold then ending,
// and what the host was asked.
struct Case {
  Scheduling grant;
  std::string steps;
  std::string asked;
};

TEST(PriorityHold, TakesPriorityOnlyAtAWaitAfterTheCalibrationAndGivesItUpBeforeEachComputation) {
  const std::vector<Case> cases = {
      {Scheduling::Realtime, "ww", ""},                             // no calibration yet
      {Scheduling::Realtime, "ccww", "raise lower "},               // asked once
      {Scheduling::Realtime, "cwcwc", "raise lower raise lower "},  // up again after each
      {Scheduling::High, "cwcw", "raise lower raise lower "},       // a high one as well
      {Scheduling::Normal, "cwcww", "raise "},                      // a refusal: never again
      {Scheduling::Realtime, "cwww", "raise lower "},               // held at the end
  };
  for (const Case& c : cases) {
    ScriptedHost host(c.grant);
    std::vector<Scheduling> answers;
    {
      PriorityHold hold(&host, [&answers](Scheduling granted) { answers.push_back(granted); });
      for (const char step : c.steps) {
        if (step == 'c') {
          hold.computing();
          EXPECT_EQ(hold.held(), Scheduling::Normal) << c.steps;
        } else {
          hold.waiting();
        }
      }
    }
    EXPECT_EQ(host.asked, c.asked) << schedulingName(c.grant) << ' ' << c.steps;
    const std::vector<Scheduling> once =
        c.asked.empty() ? std::vector<Scheduling>{} : std::vector<Scheduling>{c.grant};
    EXPECT_EQ(answers, once) << c.steps;
  }
}

TEST(PriorityHold, WithoutAHostNothingIsAsked) {
  PriorityHold hold(nullptr, [](Scheduling) { ADD_FAILURE() << "an answer without a host"; });
  hold.computing();
  hold.waiting();
  EXPECT_EQ(hold.held(), Scheduling::Normal);
}

}  // namespace
}  // namespace vorkadel
