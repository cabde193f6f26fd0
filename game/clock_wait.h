#pragma once

#include "platform/core/clock.h"
#include "platform/core/numbers.h"

namespace vorkadel {

// A wait as the game makes it: t0 read once, then the clock read again and again for as long
// as |clock - t0| <= the limit. Keys typed meanwhile stay in the type-ahead buffer. Because of
// the absolute value a wait that spans midnight ends as soon as the clock wraps to 0.
void waitClockSeconds(Clock& clock, Single limit_s);
// The same wait from a t0 read earlier.
void waitClockSecondsFrom(Clock& clock, Single t0, Single limit_s);

}  // namespace vorkadel
