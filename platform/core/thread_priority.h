#pragma once
// Priority for the game thread, so that its sleeps end on time on a busy computer, and the rule
// of when the thread holds it. A realtime thread that computes for longer than the host allows
// without blocking (RLIMIT_RTTIME) is killed: priority is taken only where the thread is about
// to block, never before the speed calibration, and given up before every long computation.

#include <functional>
#include <ostream>
#include <string_view>

namespace vorkadel {

enum class Scheduling { Normal, High, Realtime };

// "normal", "high", "realtime".
std::string_view schedulingName(Scheduling scheduling);
inline std::ostream& operator<<(std::ostream& out, Scheduling scheduling) {
  return out << schedulingName(scheduling);
}

// The host's means, for the calling thread.
class ThreadPriority {
 public:
  virtual ~ThreadPriority() = default;
  // Asks for realtime, then for a high priority; what was granted (Normal: both refused).
  virtual Scheduling raise() = 0;
  // Back to normal scheduling from whatever raise() granted.
  virtual void lower() = 0;
};

// One thread's hold on priority; that thread alone calls it.
class PriorityHold {
 public:
  // No host: normal scheduling throughout (the player's choice). `answered` hears the host's
  // first answer, once.
  PriorityHold(ThreadPriority* host, std::function<void(Scheduling)> answered);
  ~PriorityHold();
  PriorityHold(const PriorityHold&) = delete;
  PriorityHold& operator=(const PriorityHold&) = delete;

  // A long computation is ahead: normal scheduling until the thread next blocks. A start's
  // first one is its speed calibration.
  void computing();
  // The thread is about to block: priority is taken again once the calibration is over. A host
  // that refused is not asked again.
  void waiting();

  Scheduling held() const { return held_; }

 private:
  ThreadPriority* host_ = nullptr;
  std::function<void(Scheduling)> answered_;
  Scheduling held_ = Scheduling::Normal;
  bool calibrated_ = false;
  bool asked_ = false;
  bool refused_ = false;
};

}  // namespace vorkadel
