/*
 * Busy-waits by polling the clock, with both Single readings widened to Extended before they are
 * subtracted and compared.
 */
#include "game/clock_wait.h"

namespace vorkadel {

void waitClockSeconds(Clock& clock, Single limit_s) {
  waitClockSecondsFrom(clock, clock.clockSeconds(), limit_s);
}

void waitClockSecondsFrom(Clock& clock, Single t0, Single limit_s) {
  while (abs(Extended{clock.clockSeconds()} - Extended{t0}) <= Extended{limit_s}) {
  }
}

}  // namespace vorkadel
