// windows.h first: the other Windows headers need it.
// clang-format off
#include <windows.h>
#include <avrt.h>
// clang-format on

#include "platform/sdl/game_thread_priority.h"

namespace vorkadel {

namespace {

// The multimedia class scheduler raises a thread of its "Games" task into the realtime range
// for most of each period and lowers it for the rest, so that a thread that computes on does
// not starve the computer; without the service, a higher priority within the process's class.
class WindowsThreadPriority final : public ThreadPriority {
 public:
  Scheduling raise() override {
    DWORD taskIndex = 0;
    task_ = AvSetMmThreadCharacteristicsW(L"Games", &taskIndex);
    if (task_ != nullptr) {
      AvSetMmThreadPriority(task_, AVRT_PRIORITY_HIGH);
      return Scheduling::Realtime;
    }
    if (SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST)) return Scheduling::High;
    return Scheduling::Normal;
  }

  void lower() override {
    if (task_ != nullptr) AvRevertMmThreadCharacteristics(task_);
    task_ = nullptr;
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
  }

 private:
  HANDLE task_ = nullptr;
};

}  // namespace

std::unique_ptr<ThreadPriority> hostThreadPriority() {
  return std::make_unique<WindowsThreadPriority>();
}

}  // namespace vorkadel
