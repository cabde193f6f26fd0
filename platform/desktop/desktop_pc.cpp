#include "platform/desktop/desktop_pc.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/host_names.h"
#include "platform/core/program_runner.h"
#include "platform/core/utf8_path.h"
#include "platform/host/driver_marker.h"
#include "platform/host/real_time.h"
#include "platform/programs/driver_started_mark.h"
#include "platform/programs/host_processes.h"
#include "platform/replay/recorded_start.h"
#include "platform/replay/replay_file_writer.h"
#include "platform/replay/replay_run.h"
#include "platform/replay/replay_source.h"
#include "platform/replay/run_replay_file.h"
#include "platform/sdl/real_run.h"
#include "platform/settings/settings_file.h"
#include "program_version.h"

namespace vorkadel {

namespace {

// What the environment says to this start, read while the process has no other thread (the
// driver's marker is found through it too).
struct StartEnvironment {
  bool afterDriver = false;
  bool herculesDriverResident = false;
  bool videoDriverChosen = false;  // the player named SDL's video driver
  std::string tracePath;           // empty: no trace
  std::string command;             // the player's command, for the help
  // A fresh start's: the replay its first start wrote whole, or empty when the run is no
  // longer recorded.
  std::optional<std::string> replayOfTheRun;
};

// The replay a fresh start goes on writing, named by the start before it.
constexpr const char* REPLAY_OF_THE_RUN = "VORKADEL_REPLAY_OF_THE_RUN";

// The player's command: the launcher's name, which it passes on, as the game runs under its
// DOS name in the game folder; else this program's own name.
std::string playersCommand(const char* argv0) {
  std::string launcher = environmentValue("VORKADEL_COMMAND").value_or("");
  if (!launcher.empty()) return launcher;
  const std::string_view program = argv0 != nullptr ? argv0 : "VORKADEL.EXE";
  return std::string(program.substr(program.find_last_of('/') + 1));
}

StartEnvironment takeStartEnvironment(const char* argv0) {
  StartEnvironment environment;
  environment.command = playersCommand(argv0);
  environment.afterDriver = takeDriverStartedMark();
  environment.herculesDriverResident = herculesDriverResident();
  environment.videoDriverChosen = !environmentValue("SDL_VIDEODRIVER").value_or("").empty();
  environment.tracePath = environmentValue("VORKADEL_TRACE").value_or("");
  if (std::optional<std::string> replay = environmentValue(REPLAY_OF_THE_RUN);
      replay && environment.afterDriver) {
    environment.replayOfTheRun = std::move(replay);
  }
  ::unsetenv(REPLAY_OF_THE_RUN);
  return environment;
}

// This start's replay, or none: then the game is played unrecorded. A run whose recording has
// stopped, and was said to, stays unrecorded after the driver.
std::unique_ptr<ReplayFileWriter> openReplay(const MachineSettings& settings,
                                             const StartEnvironment& environment) {
  if (environment.replayOfTheRun && environment.replayOfTheRun->empty()) return nullptr;
  const RunReplayPlace place{REPLAY_FOLDER, settings.replays,
                             pathOfUtf8(environment.replayOfTheRun.value_or(""))};
  const auto unixSeconds = static_cast<std::uint64_t>(hostUnixMicroseconds() / 1'000'000);
  return openRunReplay(place, PROGRAM_VERSION, unixSeconds, std::cerr);
}

// The recorded run shown on the machine; the viewer's keys are the machine's own.
ProgramOutcome watchReplay(Machine& machine, const Replay& replay,
                           const std::function<void(Pc&)>& program) {
  const ReplayOutcome watched =
      runReplay(replay, machine, nullptr, ReplayMode::Watch, program, std::cerr);
  if (!watched.stopped) return {};
  if (watched.stopped->cut) {
    std::cerr << "VORKADEL: the replay is cut at " << watched.stopped->what << '\n';
    return {};
  }
  std::cerr << "VORKADEL: the replay is not of this program: " << watched.stopped->what << '\n';
  ProgramOutcome failed;
  failed.status = 1;
  return failed;
}

// Opened only once there is a display: without one nothing is written.
std::unique_ptr<Trace> openTrace(const std::string& path) {
  if (path.empty()) return nullptr;
  std::unique_ptr<Trace> trace = Trace::open(path);
  if (!trace) std::cerr << "VORKADEL: cannot write the trace " << path << '\n';
  return trace;
}

void reportNoDisplay(const std::string& why) {
  std::cerr << "VORKADEL: no display to open a window on (" << why
            << "); start it in a desktop session, or without one under xvfb-run\n";
}

// The replay to show, or nothing after one line on what is wrong with it.
std::optional<Replay> readWatchedReplay(const std::string& path) {
  auto read = loadReplayFile(path);
  if (const auto* failure = std::get_if<ReplayFileError>(&read)) {
    std::cerr << "VORKADEL: " << printable(path) << ": " << failure->message << '\n';
    return std::nullopt;
  }
  return std::get<Replay>(std::move(read));
}

}  // namespace

// The environment is written only here, while this is the process's only thread: before SDL
// and the game start, and after they have ended, just before the fresh start's exec.
int runOnDesktop(const char* argv0, const std::vector<std::string>& words,
                 const std::function<void(Pc&)>& program, ShownOutcomes& shown) {
  const StartEnvironment environment = takeStartEnvironment(argv0);
  // The fresh start after the driver reads the same file for the same player's command, which
  // has shown its warnings once already.
  std::ostream silenced(nullptr);
  const SettingsParse parse =
      settingsForStart(words, environment.afterDriver ? silenced : std::cerr);
  if (parse.error) {
    std::cerr << "VORKADEL: " << *parse.error << " (" << printable(environment.command)
              << " --help lists the settings)\n";
    return BAD_SETTINGS_STATUS;
  }
  if (parse.help) {
    std::cout << settingsHelp(environment.command);
    return 0;
  }
  if (parse.version) {
    std::cout << versionText();
    return 0;
  }
  MachineSettings settings = parse.settings;
  std::optional<Replay> watched;
  if (!parse.replayPath.empty()) {
    watched = readWatchedReplay(parse.replayPath);
    if (!watched) return BAD_SETTINGS_STATUS;
    settings.adapter = watched->starts.front().adapter;
  }
  std::optional<ProgramOutcome> outcome;
  std::string replayPath;
  {
    RealDisplay display;
    if (const std::optional<std::string> why = display.open(environment.videoDriverChosen)) {
      reportNoDisplay(*why);
      return NO_DISPLAY_STATUS;
    }
    const std::unique_ptr<ReplayFileWriter> writer =
        watched ? nullptr : openReplay(settings, environment);
    std::optional<ReplayRecorder> recorder;
    if (writer) recorder.emplace(*writer);
    const std::unique_ptr<Trace> trace = openTrace(environment.tracePath);
    const RealStart start{environment.afterDriver, environment.herculesDriverResident, trace.get()};
    outcome = display.run(settings, start, [&](Machine& machine) {
      if (watched) return watchReplay(machine, *watched, program);
      return runRecordedStart(machine, hostSystemCalls(), recorder ? &*recorder : nullptr, &shown,
                              program, std::cerr);
    });
    if (!outcome) {
      reportNoDisplay(RealDisplay::lastError());
      return NO_DISPLAY_STATUS;
    }
    // Behind a gap the fresh start's records would make the file unreadable.
    if (writer && writer->finishWhole()) replayPath = utf8Name(writer->path());
  }
  if (outcome->restart) {
    if (!startsAfresh(environment.afterDriver ? 1 : 0, *outcome)) {
      std::cerr << "VORKADEL: " << outcome->executable
                << " starts afresh only once, after the driver\n";
      return 1;
    }
    if (outcome->afterDriver) setDriverStartedMark();
    // Empty: the run is not recorded, or no longer.
    ::setenv(REPLAY_OF_THE_RUN, replayPath.c_str(), 1);
    replaceProcess(outcome->executable, words);
  }
  return outcome->status;
}

}  // namespace vorkadel
