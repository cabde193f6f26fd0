#pragma once
// Writes a run's records as the run goes: the recording machine and the recording system calls
// hand it every answer of theirs, and it passes the bytes to its sink in small batches, so a
// crash or a kill loses at most the last batch. Game thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/machine.h"
#include "platform/replay/replay_format.h"
#include "platform/replay/shown_outcomes.h"

namespace vorkadel {

// Where the bytes go: a file written by a thread of its own, or memory.
class ReplaySink {
 public:
  virtual ~ReplaySink() = default;
  // Takes the bytes; must not wait on the disk.
  virtual void write(std::vector<std::uint8_t>&& bytes) = 0;
};

class ReplayRecorder {
 public:
  // Service calls between two batches: a second or so of the aim loop, less elsewhere.
  static constexpr std::uint64_t CALLS_PER_BATCH = 64;

  explicit ReplayRecorder(ReplaySink& sink) : sink_(sink) {}

  void beginStart(VideoAdapter adapter, bool driverResident, bool afterDriver, Language language);
  void monotonic(std::int64_t value_ns);
  void clockRead(std::int64_t tick, std::int64_t moment_ns);
  void key(std::uint64_t poll, PcKey key, std::int64_t moment_ns);
  void shown(const ShownOutcome& outcome);
  // A file call's record: its kind and answer; the details follow through the encoder.
  ReplayEncoder& fileCall(FileCallKind kind, std::int64_t result);
  // Before the service call of this number (from 0).
  void serviceCall(std::uint64_t call);
  void machineEnd(std::uint64_t call, int status);
  // The start has ended after this many service calls; everything goes to the sink.
  void stop(bool restart, int status, std::uint64_t calls);

 private:
  void moment(std::int64_t moment_ns);
  void handOff();

  ReplaySink& sink_;
  ReplayEncoder out_;
  std::int64_t lastMonotonic_ = 0;
  std::int64_t lastTick_ = 0;
  std::int64_t lastMoment_ = 0;
  bool clockRead_ = false;
  std::uint64_t readsSinceChange_ = 0;
  std::uint64_t nextPoll_ = 0;
};

// Keeps the bytes: the virtual machine's recordings, and the page's.
class MemoryReplaySink final : public ReplaySink {
 public:
  void write(std::vector<std::uint8_t>&& bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace vorkadel
