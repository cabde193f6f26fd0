#include "platform/sdl/game_thread_priority.h"

#include <SDL_thread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vorkadel {

namespace {

// SDL asks RealtimeKit over D-Bus (the desktop's portal in a sandbox) when the process may not
// raise itself; RealtimeKit grants realtime only with SCHED_RESET_ON_FORK set, which an ordinary
// user may not clear again, so the way back keeps it. The hint that makes time-critical mean
// realtime is set before this thread starts (real_run.cpp).
class SdlThreadPriority final : public ThreadPriority {
 public:
  Scheduling raise() override {
    if (SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL) == 0) return Scheduling::Realtime;
    if (SDL_SetThreadPriority(SDL_THREAD_PRIORITY_HIGH) == 0) return Scheduling::High;
    return Scheduling::Normal;
  }

  // SDL's normal priority resets only the nice value, not a realtime policy.
  void lower() override {
    const sched_param normal{};
    const int policy = sched_getscheduler(0);
    sched_setscheduler(0, SCHED_OTHER | (policy & SCHED_RESET_ON_FORK), &normal);
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 0);
  }
};

}  // namespace

std::unique_ptr<ThreadPriority> hostThreadPriority() {
  return std::make_unique<SdlThreadPriority>();
}

}  // namespace vorkadel
