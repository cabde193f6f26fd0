// vorkadel-script: the game on the virtual machine, scripted from the command line.

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "program_version.h"
#include "tools/vorkadel-script/headless_game.h"
#include "tools/vorkadel-script/replay_info.h"
#include "tools/vorkadel-script/replay_proof.h"
#include "tools/vorkadel-script/script_options.h"
#include "tools/vorkadel-script/script_outputs.h"
#include "tools/vorkadel-script/script_words.h"

namespace vorkadel {
namespace {

constexpr int USAGE_STATUS = 2;
constexpr int TIMEOUT_STATUS = 124;  // as timeout(1)

// Returns the status so that a caller can report and leave in one statement; scheduleKeyScript
// uses the message alone.
int usageError(const std::string& message) {
  std::cerr << "vorkadel-script: " << message << "\nTry 'vorkadel-script --help'.\n";
  return USAGE_STATUS;
}

// Types the script's keys at their moments; false after reporting a bad file.
bool scheduleKeyScript(VirtualMachine& machine, const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    usageError("cannot read the key file " + path);
    return false;
  }
  // The whole file is parsed before a key is scheduled, so a mistake in a late line leaves no
  // earlier keys on the machine.
  auto parsed = parseKeyScript(file);
  if (const auto* failure = std::get_if<ScriptError>(&parsed)) {
    usageError(path + ": " + failure->message);
    return false;
  }
  for (const ScriptedKey& key : std::get<std::vector<ScriptedKey>>(parsed)) {
    machine.scheduleKey(key.at_ns, key.key);
  }
  return true;
}

// Keys, snapshots, text dumps and the deadline all go on the machine before the run, since the
// call in the try block returns control when the run is over.
int runScript(const ScriptOptions& options) {
  VirtualMachineSettings settings;
  settings.adapter = options.video;
  settings.startTimeOfDay_ns = options.startTimeOfDay_ns;
  settings.language = options.language;
  VirtualMachine machine(settings);
  if (!options.keysPath.empty() && !scheduleKeyScript(machine, options.keysPath)) {
    return USAGE_STATUS;
  }
  scheduleSnapshots(machine, options.snapshots);
  scheduleTextDumps(machine, options.texts);
  // Without this option no deadline is set here, and the run lasts until the game or the replay
  // ends.
  if (options.until_ns) machine.setDeadline(*options.until_ns);
  int status = 0;
  // VirtualTimeUp is how a run that reaches its deadline gets out of the game; caught here, it
  // becomes a status.
  try {
    status = options.replayPath.empty()
                 ? runHeadlessVorkadel(machine, std::cerr)
                 : proveReplayFile(options.replayPath, machine, std::cout, std::cerr);
  } catch (const VirtualTimeUp&) {
    status = TIMEOUT_STATUS;
  }
  // Outside the try block, so a run stopped by its deadline still has its tones written.
  if (!options.tonesPath.empty()) writeTextFile(options.tonesPath, toneLogText(machine.toneLog()));
  return status;
}

}  // namespace
}  // namespace vorkadel

int main(int argc, char** argv) {
  using namespace vorkadel;
  const std::vector<std::string> args = scriptWords(argc, argv);
  // Without a word it would play unseen, at full speed, until killed (a double-click): it
  // tells what it takes instead.
  if (args.empty()) {
    std::cerr << SCRIPT_USAGE;
    return USAGE_STATUS;
  }
  auto parsed = parseScriptOptions(args);
  if (const auto* failure = std::get_if<ScriptError>(&parsed)) return usageError(failure->message);
  // A reference into parsed, which must stay alive and unchanged while options is used.
  const ScriptOptions& options = std::get<ScriptOptions>(parsed);
  // The order sets which request wins: help, then version, then replay info, and a run when none
  // of them is given.
  if (options.help) {
    std::cout << SCRIPT_USAGE;
    return 0;
  }
  if (options.version) {
    std::cout << "vorkadel-script " << PROGRAM_VERSION << '\n';
    return 0;
  }
  // The file is described without building a virtual machine.
  if (!options.replayInfoPath.empty()) {
    return printReplayInfo(options.replayInfoPath, std::cout, std::cerr);
  }
  return runScript(options);
}
