/*
 * Pops one key from the type-ahead buffer and charges the machine for either outcome, found or
 * empty.
 */
#include "platform/core/keyboard.h"

namespace vorkadel {

std::string Keyboard::pollKey() {
  const std::optional<PcKey> key = machine_.typeAhead().pop();
  if (!key) {
    machine_.charge(ServiceCall::NoKey);
    return {};
  }
  machine_.charge(ServiceCall::KeyTaken);
  machine_.keyTaken(*key);
  return key->asText();
}

}  // namespace vorkadel
