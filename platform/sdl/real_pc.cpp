/*
 * Takes a program from its command line to its exit status. Bad settings and a call for help
 * return before SDL starts. Otherwise the program runs on a second thread while the calling thread
 * serves the window, then joins it. A restart replaces the process with the same settings words,
 * once the window, sound and trace are gone.
 */
#include "platform/sdl/real_pc.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "platform/core/hercules_driver.h"
#include "platform/core/program_runner.h"
#include "platform/files/host_processes.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/display_window.h"
#include "platform/sdl/real_machine.h"
#include "platform/sdl/window_loop.h"

namespace vorkadel {

namespace {

// Declared first in its block and so destroyed last: SDL_Quit runs after the sound, trace and
// window are released, and also when SDL_Init failed.
struct SdlLibrary {
  SdlLibrary() = default;
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;
  ~SdlLibrary() { SDL_Quit(); }
};

std::int64_t unixMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The trace is opened only once the window is there: without a display nothing is written.
std::unique_ptr<Trace> traceFromEnvironment() {
  const char* path = std::getenv("VORKADEL_TRACE");
  // Null means no trace, whether the variable is unset or empty or the file could not be opened;
  // the run goes on without one.
  if (path == nullptr || *path == '\0') return nullptr;
  std::unique_ptr<Trace> trace = Trace::open(path);
  if (!trace) std::cerr << "VORKADEL: cannot write the trace " << path << '\n';
  return trace;
}

}  // namespace

int runOnRealMachine(int argc, char** argv, const std::function<void(Pc&)>& program) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  const SettingsParse parse = parseSettings(words);
  if (parse.error) {
    std::cerr << "VORKADEL: " << *parse.error << " (--help lists the settings)\n";
    return BAD_SETTINGS_STATUS;
  }
  if (parse.help) {
    std::cout << settingsHelp();
    return 0;
  }
  ProgramOutcome outcome;
  {
    SdlLibrary sdl;
    std::string error;
    std::unique_ptr<DisplayWindow> display;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) display = DisplayWindow::open(parse.settings, &error);
    if (!display) {
      std::cerr << "VORKADEL: no display to open a window on (" << SDL_GetError()
                << "); start it in a desktop session, or without one under xvfb-run\n";
      return NO_DISPLAY_STATUS;
    }
    const std::unique_ptr<Trace> trace = traceFromEnvironment();
    RealMachine machine(parse.settings.adapter, herculesDriverResident(), trace.get());
    if (trace) trace->start(machine.monotonicNs(), unixMicroseconds());
    const std::unique_ptr<AudioOutput> audio =
        parse.settings.mute ? nullptr : AudioOutput::open(machine, parse.settings.volume);
    std::atomic<bool> ended = false;
    std::thread game([&] {
      outcome = runProgramStart(
          [&] {
            Pc pc(machine);
            program(pc);
          },
          std::cerr);
      // Set after the outcome is stored and before the event is pushed, so that a loop woken by
      // the event finds it true.
      ended = true;
      SDL_Event wake{};
      wake.type = SDL_USEREVENT;
      SDL_PushEvent(&wake);
    });
    serveWindow({machine, *display, trace.get()}, ended);
    // The join makes the outcome complete to read below, and keeps the machine alive for as long
    // as the thread uses it.
    game.join();
  }
  if (outcome.restart) replaceProcess(outcome.executable, words);
  return outcome.status;
}

}  // namespace vorkadel
