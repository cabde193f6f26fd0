/*
 * Plays a game on the virtual machine and keeps its recording as replay bytes for tests to read,
 * alter or prove. The recording sits behind a header of version "test" and time 0, which versioned
 * swaps for the program's own so that Proof can run the bytes.
 */
#include "tests/game/recorded_replays.h"

#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "app/shot_watch.h"
#include "platform/replay/recording_machine.h"
#include "platform/replay/recording_system_calls.h"
#include "tools/vorkadel-script/replay_proof.h"

namespace vorkadel {

namespace {
constexpr std::size_t RECORD_BYTES = 19;
}  // namespace

RecordedGame::RecordedGame(const PlayerPlan& plan) {
  folder.writeFile("VORKADEL.HS", std::string(6 * RECORD_BYTES, '\0'));
  sink.write(replayHeader("test", 0));
  vm.setLanguage(plan.language);
  playAlong(vm, plan, log);
  vm.setDeadline(secondsNs(600));
  ReplayRecorder recorder(sink);
  ShotWatch watch;
  // Both wrappers share the one recorder, so what the machine and the system calls record goes to
  // the same sink.
  RecordingMachine machine(vm, recorder, &watch);
  RecordingSystemCalls calls(hostSystemCalls(), recorder);
  Pc pc(machine, calls);
  outcome = runProgramStart([&pc] { runVorkadel(pc); }, report);
  machine.stop(outcome.restart, outcome.status);
}

Replay readWhole(std::span<const std::uint8_t> bytes) {
  auto read = readReplay(bytes);
  if (const auto* failure = std::get_if<ReplayFileError>(&read)) {
    ADD_FAILURE() << failure->message;
    // ADD_FAILURE does not end the test, so the caller goes on with an empty Replay.
    return {};
  }
  return std::get<Replay>(std::move(read));
}

std::vector<std::uint8_t> versioned(std::vector<std::uint8_t> bytes) {
  const std::vector<std::uint8_t> header = replayHeader("test", 0);
  const std::vector<std::uint8_t> own = replayHeader(PROGRAM_VERSION_FOR_TESTS, 0);
  // Only the old header's length is used, its contents are not compared: bytes must begin with
  // that header, and shorter input would put the erase past its end.
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header.size()));
  bytes.insert(bytes.begin(), own.begin(), own.end());
  return bytes;
}

std::vector<std::uint8_t> withHeader(std::initializer_list<std::uint8_t> records,
                                     const std::string& version) {
  std::vector<std::uint8_t> bytes = replayHeader(version, 0);
  bytes.insert(bytes.end(), records.begin(), records.end());
  return bytes;
}

Proof::Proof(std::span<const std::uint8_t> bytes, VirtualMachineSettings settings) {
  VirtualMachine machine(settings);
  status = proveReplayBytes(bytes, "run.vkr", machine, out, errors);
}

}  // namespace vorkadel
