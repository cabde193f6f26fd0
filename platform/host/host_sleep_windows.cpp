// Sleeping on Windows, whose timers tick every 15.6 ms unless asked for more: a high-resolution
// waitable timer where Windows has one (10 since 1803), and the 1 ms timer resolution while a
// machine that runs in real time asks for it, for the other waits (a nap on an empty poll) and
// as the fallback.

// windows.h first: the other Windows headers need it.
// clang-format off
#include <windows.h>
#include <timeapi.h>
// clang-format on

#include "platform/host/real_time.h"

namespace vorkadel {

namespace {

// Not yet in mingw-w64's headers.
constexpr DWORD CREATE_WAITABLE_TIMER_HIGH_RESOLUTION_FLAG = 0x00000002;
constexpr std::int64_t NS_PER_TIMER_UNIT = 100;

// One timer per thread that sleeps, made on its first sleep.
class WaitableTimer {
 public:
  WaitableTimer()
      : handle_(::CreateWaitableTimerExW(
            nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION_FLAG, TIMER_ALL_ACCESS)) {
    if (handle_ == nullptr)
      handle_ = ::CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }
  ~WaitableTimer() {
    if (handle_ != nullptr) ::CloseHandle(handle_);
  }
  WaitableTimer(const WaitableTimer&) = delete;
  WaitableTimer& operator=(const WaitableTimer&) = delete;

  void sleepNs(std::int64_t duration_ns) {
    LARGE_INTEGER due{};
    due.QuadPart = -(duration_ns / NS_PER_TIMER_UNIT);  // negative: relative to now
    if (handle_ != nullptr && ::SetWaitableTimer(handle_, &due, 0, nullptr, nullptr, FALSE)) {
      ::WaitForSingleObject(handle_, INFINITE);
    } else {
      ::Sleep(static_cast<DWORD>(duration_ns / 1'000'000));
    }
  }

 private:
  HANDLE handle_;
};

}  // namespace

// The resolution holds for the whole system, and costs it power: only while the game runs.
FineSleeps::FineSleeps() {
  ::timeBeginPeriod(1);
}

FineSleeps::~FineSleeps() {
  ::timeEndPeriod(1);
}

void hostSleepUntilNs(std::int64_t monotonic_ns) {
  thread_local WaitableTimer timer;
  const std::int64_t left_ns = monotonic_ns - hostMonotonicNs();
  if (left_ns > 0) timer.sleepNs(left_ns);
}

}  // namespace vorkadel
