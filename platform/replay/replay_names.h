#pragma once
// The names the recorder gives its replay files, and which names are its own. A name says when
// the run began, in UTC (a clock's change to or from summer time moves no name), with the
// run's number within that second, so that two runs begun in one second sort as they began.
// The older form, in local time, stays known as the recorder's, for the files kept from before.

#include <cstdint>
#include <string>
#include <string_view>

namespace vorkadel {

inline constexpr const char* REPLAY_EXTENSION = ".vkr";
// Runs begun in one second that get a file of their own; a further one is not recorded.
inline constexpr int MOST_RUNS_IN_A_SECOND = 99;

// The file of the nth run (1 to MOST_RUNS_IN_A_SECOND) begun in the second:
// 2026-12-21_14-03-27Z-01.vkr.
std::string replayFileName(std::int64_t startedAt_unixSeconds, int nth);

// Whether the name is one that the recorder gives, or gave in local time
// (2026-12-21_14-03-27.vkr, the second run of that second 2026-12-21_14-03-27-2.vkr).
bool isRecorderName(std::string_view name);

}  // namespace vorkadel
