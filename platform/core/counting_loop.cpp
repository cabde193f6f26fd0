#include "platform/core/counting_loop.h"

#include <limits>

namespace vorkadel {

namespace {
volatile std::int32_t countingCounter = 0;
}

void countUpTo(std::int32_t limit) {
  // A limit of INT32_MAX would count past the end of the 32-bit range.
  if (limit == std::numeric_limits<std::int32_t>::max()) --limit;
  countingCounter = 1;
  while (countingCounter <= limit) {
    countingCounter = countingCounter + 1;
  }
}

}  // namespace vorkadel
