#pragma once
// Replays for the tests: runs recorded on the virtual machine through the recording wrappers,
// their bytes behind this program's header, and what vorkadel-script --replay says of bytes.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/program_runner.h"
#include "platform/replay/replay_file.h"
#include "platform/replay/replay_recorder.h"
#include "tests/game/game_harness.h"

namespace vorkadel {

// A whole run played on the virtual machine through the recording wrappers, recorded behind
// a header of the version "test"; the game speaks the plan's language.
struct RecordedGame {
  explicit RecordedGame(const PlayerPlan& plan = {});

  TemporaryFolder folder;
  VirtualMachine vm;
  PlayerLog log;
  MemoryReplaySink sink;
  ProgramOutcome outcome;
  std::ostringstream report;
};

// The recording, failing the test when it is not one.
Replay readWhole(std::span<const std::uint8_t> bytes);

// The bytes with this program's header in place of the version "test"'s.
std::vector<std::uint8_t> versioned(std::vector<std::uint8_t> bytes);

// Records behind this program's header.
std::vector<std::uint8_t> withHeader(std::initializer_list<std::uint8_t> records,
                                     const std::string& version = PROGRAM_VERSION_FOR_TESTS);

// What vorkadel-script --replay says of the bytes.
struct Proof {
  explicit Proof(std::span<const std::uint8_t> bytes, VirtualMachineSettings settings = {});
  int status = -1;
  std::ostringstream out;
  std::ostringstream errors;
};

}  // namespace vorkadel
