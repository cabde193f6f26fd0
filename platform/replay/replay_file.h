#pragma once
// A replay file read whole: the answers of each start of the program and what it showed and
// stored. Any bytes give either a Replay or one clear line of what is wrong with them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/machine.h"
#include "platform/core/pc_key.h"
#include "platform/replay/replay_format.h"
#include "platform/replay/shown_outcomes.h"

namespace vorkadel {

// The time of day moved to the PC clock tick at the clock read of this number (from 0).
struct ClockChange {
  std::uint64_t read = 0;
  std::int64_t tick = 0;
  std::int64_t moment_ns = 0;  // the monotonic clock then, for a replay at the run's pace
};

struct KeyAnswer {
  std::uint64_t poll = 0;  // the number of the poll (from 0) that handed it over
  PcKey key;
  std::int64_t moment_ns = 0;
};

struct FileAnswer {
  FileCallKind kind = FileCallKind::Open;
  std::int64_t result = 0;
  std::string name;                 // Open and Pwrite: the file's name in the game folder
  std::uint32_t mode = 0;           // Fstat
  std::int64_t size = 0;            // Fstat
  std::int64_t offset = 0;          // Pwrite
  std::vector<std::uint8_t> bytes;  // Pread: the bytes read; Pwrite: the bytes written
};

struct RecordedStart {
  VideoAdapter adapter = VideoAdapter::Cga;
  bool herculesDriverResident = false;
  bool startedAfterDriver = false;
  // A start without a Language record, and every replay from before there was one, is Dutch.
  Language language = Language::Dutch;
  std::vector<std::int64_t> monotonic_ns;
  std::vector<ClockChange> clock;
  std::vector<KeyAnswer> keys;
  std::vector<FileAnswer> files;
  std::vector<ShownOutcome> shown;
  // Every answer of the service calls before this one is in the file; of a cut start, what
  // answers the file holds of the calls before it.
  std::uint64_t callsCovered = 0;
  std::optional<std::uint64_t> machineEndCall;
  int machineEndStatus = 0;
  bool stopped = false;  // the start's end is recorded: then restart and status hold
  bool restart = false;
  int status = 0;
};

// The most service calls a replay's starts make together: 2^25, some 17 hours of play at the
// desktop's 550 calls a second, so that no file keeps a proof busy for more than seconds.
inline constexpr std::uint64_t MOST_REPLAY_SERVICE_CALLS = std::uint64_t{1} << 25;

struct Replay {
  std::string programVersion;
  std::uint64_t startedAt_unixSeconds = 0;
  std::vector<RecordedStart> starts;
  // The file ends before the run's end: a crash, a kill, or a run still going.
  bool cut = false;
};

struct ReplayFileError {
  std::string message;
};

std::variant<Replay, ReplayFileError> readReplay(std::span<const std::uint8_t> bytes);

}  // namespace vorkadel
