#pragma once
// The newest tones of the timeline, published by the game thread for the threads that render
// or trace them. A sequence lock: the writer never waits, and a reader copies without a lock
// or an allocation, trying again a few times should a publication come in between; it never
// waits for the writer to finish.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/scheduled_tone.h"

namespace vorkadel {

// A reader's copy: the newest tones, oldest first.
struct RecentTones {
  // Even tones of a single period (1.7 ms) fill it only after 220 ms, and the audio side
  // renders some 25 ms behind the game; the game's own shortest tones last 10 ms.
  static constexpr std::size_t CAPACITY = 128;

  std::array<ScheduledTone, CAPACITY> tones{};
  std::size_t count = 0;

  std::span<const ScheduledTone> view() const { return {tones.data(), count}; }
  // Whether one of the tones sounds at some moment in [from_ns, to_ns).
  bool anyBetween(std::int64_t from_ns, std::int64_t to_ns) const;
  // Keeps only the tones that sound at some moment in [from_ns, to_ns), in order.
  void keepBetween(std::int64_t from_ns, std::int64_t to_ns);
};

class PublishedTones {
 public:
  // One writing thread: the newest RecentTones::CAPACITY of the tones, in order.
  void publish(std::span<const ScheduledTone> tones);
  // Any thread. Copies the newest publication and returns true; returns false, the copy as it
  // was, when a publication was under way at each of a few tries.
  bool read(RecentTones& copy) const;

 protected:
  // The writer's two halves of a publication, for a test that stops a writer between them.
  void beginPublication();
  void endPublication();

 private:
  struct Slot {
    std::atomic<std::int64_t> start_ns = 0;
    std::atomic<std::int64_t> end_ns = 0;
    std::atomic<std::int32_t> freq_hz = 0;
    std::atomic<std::int32_t> periods = 0;
  };

  // Odd while a publication is under way.
  std::atomic<std::uint64_t> version_ = 0;
  std::atomic<std::size_t> count_ = 0;
  std::array<Slot, RecentTones::CAPACITY> slots_{};
};

}  // namespace vorkadel
