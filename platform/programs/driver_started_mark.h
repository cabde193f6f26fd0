#pragma once
// How a fresh start after the Hercules driver learns of it across exec: a mark in the
// environment. The environment is touched only while no other thread of the process runs.

namespace vorkadel {

inline constexpr const char* DRIVER_STARTED_VARIABLE = "VORKADEL_DRIVER_STARTED";

// Whether the mark is set (not empty); it is taken away, so that it speaks of one start only.
// Before any thread starts.
bool takeDriverStartedMark();
// Just before the exec of the fresh start.
void setDriverStartedMark();

}  // namespace vorkadel
