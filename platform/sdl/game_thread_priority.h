#pragma once
// The host's means of giving the calling thread priority: SDL's on POSIX (realtime through
// RealtimeKit, then a high nice value), Windows' own there (the multimedia class scheduler's
// "Games" task, then a higher thread priority).

#include <memory>

#include "platform/core/thread_priority.h"

namespace vorkadel {

std::unique_ptr<ThreadPriority> hostThreadPriority();

}  // namespace vorkadel
