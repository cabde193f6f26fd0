#include "platform/sdl/real_run.h"

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string_view>
#include <thread>

#include "platform/core/prioritised_machine.h"
#include "platform/host/real_time.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/display_window.h"
#include "platform/sdl/game_thread_priority.h"
#include "platform/sdl/real_machine.h"
#include "platform/sdl/surface_presenter.h"
#include "platform/sdl/window_loop.h"

namespace vorkadel {

namespace {

// The game thread's priority, asked for unless the player chose normal scheduling; the answer
// goes to the trace alone, as a refusal changes nothing the player sees.
ProgramOutcome runWithChosenPriority(RealMachine& machine, PriorityChoice choice, Trace* trace,
                                     const GameRun& run) {
  const std::unique_ptr<ThreadPriority> host =
      choice == PriorityChoice::Auto ? hostThreadPriority() : nullptr;
  return runPrioritised(
      machine, host.get(),
      [&machine, trace](Scheduling granted) {
        if (trace) trace->priority(machine.monotonicNs(), granted);
      },
      run);
}

// One start of the program on its own thread; the window's loop is woken when it ends.
class GameThread {
 public:
  GameThread(RealMachine& machine, const MachineSettings& settings, Trace* trace,
             const GameRun& run)
      : thread_([this, &machine, choice = settings.priority, trace, &run] {
          outcome_ = runWithChosenPriority(machine, choice, trace, run);
          ended_ = true;
          SDL_Event wake{};
          wake.type = SDL_USEREVENT;
          SDL_PushEvent(&wake);
        }) {}
  GameThread(const GameThread&) = delete;
  GameThread& operator=(const GameThread&) = delete;
  ~GameThread() { thread_.join(); }

  const std::atomic<bool>& ended() const { return ended_; }
  // Once ended.
  const ProgramOutcome& outcome() const { return outcome_; }

 private:
  ProgramOutcome outcome_;
  std::atomic<bool> ended_ = false;
  std::thread thread_;
};

}  // namespace

RealDisplay::~RealDisplay() {
  SDL_Quit();
}

// Without a desktop SDL falls back to drivers that show nothing; a window there would run the
// game unseen until killed.
std::optional<std::string> RealDisplay::open(bool videoDriverChosen) {
  // On a scaled Windows display the window is sized and drawn in the display's own pixels, as
  // on Linux, so that the picture is scaled by whole pixels; Windows would stretch it (and blur
  // it) otherwise. The programs' manifest says the same; the hints hold without it too.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "0");
  SurfacePresenter::useTheWindowsOwnPixels();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GetError();
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!videoDriverChosen && (driver == "offscreen" || driver == "dummy")) {
    return "only SDL's video driver '" + std::string(driver) + "', which shows nothing";
  }
  // Without game controllers the keyboard still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  return std::nullopt;
}

// The game starts as soon as there is a display: its speed calibration runs while the window
// and the sound are being made.
std::optional<ProgramOutcome> RealDisplay::run(const MachineSettings& settings,
                                               const RealStart& start, const GameRun& run) {
  RealMachine machine(settings.adapter, start.herculesDriverResident, start.trace);
  machine.setStartedAfterDriver(start.afterDriver);
  machine.setLanguage(settings.language);
  if (start.trace) start.trace->start(machine.monotonicNs(), hostUnixMicroseconds());
  std::unique_ptr<DisplayWindow> display;
  std::unique_ptr<AudioOutput> audio;
  // SDL's hints have no lock, and the window reads them while the game thread runs: every hint
  // is set before the thread starts.
  if (settings.priority == PriorityChoice::Auto) {
    SDL_SetHint(SDL_HINT_THREAD_FORCE_REALTIME_TIME_CRITICAL, "1");
  }
  GameThread game(machine, settings, start.trace, run);
  display = DisplayWindow::open(settings);
  if (!display) {
    machine.requestEnd();
    return std::nullopt;
  }
  if (!settings.mute) audio = AudioOutput::open(machine, settings.volume);
  serveWindow({machine, *display, start.trace}, game.ended());
  return game.outcome();
}

std::string RealDisplay::lastError() {
  return SDL_GetError();
}

}  // namespace vorkadel
