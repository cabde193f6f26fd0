#pragma once
// The keyboard's type-ahead buffer. Filled by the backend (from any thread), emptied by pollKey.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/core/pc_key.h"

namespace vorkadel {

class TypeAheadBuffer {
 public:
  // The PC BIOS held 15 keys; a key beyond that was dropped.
  static constexpr std::size_t CAPACITY = 15;

  // False when the buffer was full and the key was dropped.
  bool push(PcKey key);
  std::optional<PcKey> pop();

 private:
  std::mutex mutex_;
  std::deque<PcKey> keys_;
};

}  // namespace vorkadel
