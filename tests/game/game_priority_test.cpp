// The game thread's priority over whole games: every long computation (the speed calibration's
// counting loops) runs at normal scheduling, as a realtime thread that computes for long is
// killed, and the aim dot's steps run with what the host granted.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/main_loop.h"
#include "platform/core/forwarding_machine.h"
#include "platform/core/prioritised_machine.h"
#include "platform/core/program_runner.h"
#include "tests/game/game_harness.h"

namespace vorkadel {
namespace {

// A host that grants what it is told to and knows what the thread holds.
class FakeThreadPriority final : public ThreadPriority {
 public:
  explicit FakeThreadPriority(Scheduling grant) : grant_(grant) {}
  Scheduling raise() override {
    ++raises;
    held = grant_;
    return grant_;
  }
  void lower() override { held = Scheduling::Normal; }

  Scheduling held = Scheduling::Normal;
  int raises = 0;

 private:
  Scheduling grant_;
};

// Below the prioritised machine, around the virtual one: what the thread held as each counting
// loop and each aim step began.
class SchedulingProbe final : public ForwardingMachine {
 public:
  SchedulingProbe(Machine& inner, const FakeThreadPriority& host)
      : ForwardingMachine(inner), host_(host) {}

  void runCountingLoop(std::int32_t limit) override {
    atComputations.push_back(host_.held);
    ForwardingMachine::runCountingLoop(limit);
  }
  void waitCountedPasses(std::int32_t passes, double pass_ns) override {
    atAimSteps.push_back(host_.held);
    ForwardingMachine::waitCountedPasses(passes, pass_ns);
  }

  std::vector<Scheduling> atComputations;
  std::vector<Scheduling> atAimSteps;

 private:
  const FakeThreadPriority& host_;
};

struct PrioritisedGame {
  explicit PrioritisedGame(Scheduling grant) : host(grant) {}
  VirtualMachine vm;
  FakeThreadPriority host;
  SchedulingProbe probe{vm, host};
  std::vector<Scheduling> answers;
  ProgramOutcome outcome;
};

// Plays along with the plan on one start of the program, asking `host` for priority.
PlayerLog play(PrioritisedGame& run, ThreadPriority* host, const PlayerPlan& plan) {
  TemporaryFolder folder;
  PlayerLog log;
  playAlong(run.vm, plan, log);
  run.vm.setDeadline(secondsNs(900));
  std::ostringstream report;
  run.outcome = runPrioritised(
      run.probe, host, [&run](Scheduling granted) { run.answers.push_back(granted); },
      [&report](Machine& machine) {
        Pc pc(machine);
        return runProgramStart([&pc] { runVorkadel(pc); }, report);
      });
  EXPECT_EQ(run.outcome.status, 0) << report.str();
  return log;
}

TEST(GamePriority, EveryCountingLoopRunsAtNormalSchedulingAndTheDotWithWhatTheHostGranted) {
  for (const Scheduling grant : {Scheduling::Realtime, Scheduling::High, Scheduling::Normal}) {
    SCOPED_TRACE(std::string(schedulingName(grant)));
    PrioritisedGame run(grant);
    const PlayerLog log =
        play(run, &run.host, planWith([](PlayerPlan& p) { p.menuChoices = "11"; }));
    ASSERT_EQ(log.shotsFired, 50);

    ASSERT_FALSE(run.probe.atComputations.empty());
    for (const Scheduling held : run.probe.atComputations) EXPECT_EQ(held, Scheduling::Normal);
    ASSERT_FALSE(run.probe.atAimSteps.empty());
    for (const Scheduling held : run.probe.atAimSteps) EXPECT_EQ(held, grant);
    // Asked once, after the calibration; a refusal is not asked again.
    EXPECT_EQ(run.host.raises, 1);
    EXPECT_EQ(run.answers, std::vector<Scheduling>{grant});
    EXPECT_EQ(run.host.held, Scheduling::Normal) << "held past the start's end";
  }
}

TEST(GamePriority, ThePlayersNormalChoiceNeverAsks) {
  PrioritisedGame run(Scheduling::Realtime);
  const PlayerLog log = play(run, nullptr, {});

  EXPECT_EQ(log.shotsFired, 25);
  EXPECT_EQ(run.host.raises, 0);
  EXPECT_TRUE(run.answers.empty());
}

}  // namespace
}  // namespace vorkadel
