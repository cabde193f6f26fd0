#pragma once
// The commands a replayed program runs start nothing on the host: the recording tells whether
// the recorded run's command (the Hercules driver) ran, as its start was followed by a fresh
// one, and what the driver left behind, resident, is in the fresh start's own record. So
// proving and watching run no program and leave no marker.

#include "platform/programs/program_starter.h"
#include "platform/replay/replay_machine.h"

namespace vorkadel {

class ReplayProgramStarter final : public ProgramStarter {
 public:
  explicit ReplayProgramStarter(const ReplayMachine& machine) : machine_(machine) {}
  int runAndWait(std::string_view command) override;

 private:
  const ReplayMachine& machine_;
};

}  // namespace vorkadel
