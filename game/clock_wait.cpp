#include "game/clock_wait.h"

namespace vorkadel {

void waitClockSeconds(Clock& clock, Single limit_s) {
  const Single t0 = clock.clockSeconds();
  while (abs(Extended{clock.clockSeconds()} - Extended{t0}) <= Extended{limit_s}) {
  }
}

}  // namespace vorkadel
