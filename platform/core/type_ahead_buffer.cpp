/*
 * Passes typed keys on in order of arrival under a mutex; when full, it refuses the new key and
 * keeps the old.
 */
#include "platform/core/type_ahead_buffer.h"

namespace vorkadel {

bool TypeAheadBuffer::push(PcKey key) {
  std::lock_guard lock(mutex_);
  if (keys_.size() >= CAPACITY) return false;
  keys_.push_back(key);
  return true;
}

std::optional<PcKey> TypeAheadBuffer::pop() {
  std::lock_guard lock(mutex_);
  if (keys_.empty()) return std::nullopt;
  PcKey key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace vorkadel
