#include "platform/core/published_tones.h"

#include <algorithm>
#include <thread>

namespace vorkadel {

bool RecentTones::anyBetween(std::int64_t from_ns, std::int64_t to_ns) const {
  // The browser build's standard library has no range algorithms.
  const std::span<const ScheduledTone> recent = view();
  return std::any_of(recent.begin(), recent.end(), [=](const ScheduledTone& tone) {
    return tone.soundsBetween(from_ns, to_ns);
  });
}

void RecentTones::keepBetween(std::int64_t from_ns, std::int64_t to_ns) {
  std::size_t kept = 0;
  for (const ScheduledTone& tone : view()) {
    if (tone.soundsBetween(from_ns, to_ns)) tones[kept++] = tone;
  }
  count = kept;
}

// A reader that has seen any store of this publication has also seen the odd version stored
// before it (each store releases), so its second look at the version tells it to try again.
void PublishedTones::publish(std::span<const ScheduledTone> tones) {
  const std::span<const ScheduledTone> newest =
      tones.last(std::min(tones.size(), RecentTones::CAPACITY));
  const std::uint64_t version = version_.load(std::memory_order_relaxed);
  version_.store(version + 1, std::memory_order_relaxed);
  for (std::size_t i = 0; i < newest.size(); ++i) {
    slots_[i].start_ns.store(newest[i].start_ns, std::memory_order_release);
    slots_[i].end_ns.store(newest[i].end_ns, std::memory_order_release);
    slots_[i].freq_hz.store(newest[i].freq_hz, std::memory_order_release);
    slots_[i].periods.store(newest[i].periods, std::memory_order_release);
  }
  count_.store(newest.size(), std::memory_order_release);
  version_.store(version + 2, std::memory_order_release);
}

void PublishedTones::read(RecentTones& copy) const {
  for (;;) {
    const std::uint64_t before = version_.load(std::memory_order_acquire);
    if (before % 2 == 0) {
      copy.count = count_.load(std::memory_order_acquire);
      for (std::size_t i = 0; i < copy.count; ++i) {
        copy.tones[i] = {slots_[i].start_ns.load(std::memory_order_acquire),
                         slots_[i].end_ns.load(std::memory_order_acquire),
                         slots_[i].freq_hz.load(std::memory_order_acquire),
                         slots_[i].periods.load(std::memory_order_acquire)};
      }
      if (version_.load(std::memory_order_relaxed) == before) return;
    }
    // A publication is under way: let the writer finish, should it share this core.
    std::this_thread::yield();
  }
}

}  // namespace vorkadel
