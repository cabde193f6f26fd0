#include "game/clock_wait.h"

#include <cmath>

namespace vorkadel {

void waitClockSeconds(Clock& clock, Single limit_s) {
  const Single t0 = clock.clockSeconds();
  while (std::fabs(Extended{clock.clockSeconds()} - Extended{t0}) <= Extended{limit_s}) {
  }
}

}  // namespace vorkadel
