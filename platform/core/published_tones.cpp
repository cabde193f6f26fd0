#include "platform/core/published_tones.h"

#include <algorithm>

namespace vorkadel {

namespace {
// Some microseconds of tries, against a publication that takes well under one.
constexpr int READ_TRIES = 1000;
}  // namespace

bool RecentTones::anyBetween(std::int64_t from_ns, std::int64_t to_ns) const {
  // The browser build's standard library has no range algorithms.
  const std::span<const ScheduledTone> recent = view();
  return std::any_of(recent.begin(), recent.end(),
                     [=](const ScheduledTone& tone) { return tone.soundsBetween(from_ns, to_ns); });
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
  beginPublication();
  for (std::size_t i = 0; i < newest.size(); ++i) {
    slots_[i].start_ns.store(newest[i].start_ns, std::memory_order_release);
    slots_[i].end_ns.store(newest[i].end_ns, std::memory_order_release);
    slots_[i].freq_hz.store(newest[i].freq_hz, std::memory_order_release);
    slots_[i].periods.store(newest[i].periods, std::memory_order_release);
  }
  count_.store(newest.size(), std::memory_order_release);
  endPublication();
}

void PublishedTones::beginPublication() {
  version_.store(version_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void PublishedTones::endPublication() {
  version_.store(version_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

// A publication still under way after the tries is a writer the scheduler stopped in the
// middle, and the reader goes on without it. The copy is made on the stack, so that a torn one
// never replaces the reader's whole one.
bool PublishedTones::read(RecentTones& copy) const {
  RecentTones fresh;
  for (int tries = 0; tries < READ_TRIES; ++tries) {
    const std::uint64_t before = version_.load(std::memory_order_acquire);
    if (before % 2 != 0) continue;
    fresh.count = count_.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < fresh.count; ++i) {
      fresh.tones[i] = {slots_[i].start_ns.load(std::memory_order_acquire),
                        slots_[i].end_ns.load(std::memory_order_acquire),
                        slots_[i].freq_hz.load(std::memory_order_acquire),
                        slots_[i].periods.load(std::memory_order_acquire)};
    }
    if (version_.load(std::memory_order_relaxed) != before) continue;
    std::copy_n(fresh.tones.begin(), fresh.count, copy.tones.begin());
    copy.count = fresh.count;
    return true;
  }
  return false;
}

}  // namespace vorkadel
