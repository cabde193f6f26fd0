#pragma once

#include <string>

#include "platform/core/machine.h"

namespace vorkadel {

class Keyboard {
 public:
  explicit Keyboard(Machine& machine) : machine_(machine) {}

  // The next key from the type-ahead buffer without waiting: "" when there is none, one
  // character for an ordinary key, a zero byte and the scan code for a special key.
  std::string pollKey();

 private:
  Machine& machine_;
};

}  // namespace vorkadel
