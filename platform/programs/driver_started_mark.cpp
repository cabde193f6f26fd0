/*
 * Passes a one-shot flag through the environment; taking it tests the value before unsetenv, which
 * may invalidate the pointer.
 */
#include "platform/programs/driver_started_mark.h"

#include <cstdlib>

namespace vorkadel {

bool takeDriverStartedMark() {
  const char* mark = std::getenv(DRIVER_STARTED_VARIABLE);
  const bool started = mark != nullptr && mark[0] != '\0';
  ::unsetenv(DRIVER_STARTED_VARIABLE);
  return started;
}

void setDriverStartedMark() {
  ::setenv(DRIVER_STARTED_VARIABLE, "1", 1);
}

}  // namespace vorkadel
