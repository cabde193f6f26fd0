#pragma once
// The replay file's bytes: a header, then records of one tag byte each, in the order the run
// made them (docs/REPLAYS.md has the table). Numbers are LEB128 varints, signed ones zigzagged,
// so that the frequent small steps of a clock take a byte or two.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vorkadel {

inline constexpr std::array<std::uint8_t, 8> REPLAY_MAGIC = {'V', 'O', 'R', 'K',
                                                             'R', 'E', 'P', 'L'};
inline constexpr std::uint8_t REPLAY_FORMAT_VERSION = 1;
// No name, read or write the program makes comes near these; a larger one is a bad file.
inline constexpr std::uint64_t REPLAY_LONGEST_DATA = 1 << 20;

enum class ReplayTag : std::uint8_t {
  Start = 1,        // a start of the program: adapter, driver resident, started after the driver
  Monotonic = 2,    // a monotonic clock reading: change from the previous one
  ClockChange = 3,  // the time of day moved to another PC clock tick at this read
  Key = 4,          // a poll handed the game a key
  FileCall = 5,     // a system call of the file services and its answer
  Shown = 6,        // an outcome the program showed: its game and three numbers
  Progress = 7,     // every answer of the service calls before the next 64th is above
  MachineEnd = 8,   // the machine ended the program at this service call (a closed window)
  Stop = 9,         // this start ended: fresh start or not, status, service calls made
  Language = 10,    // right after a Start: the language of the game's texts, when not Dutch
};

enum class FileCallKind : std::uint8_t {
  Open = 1,
  Close = 2,
  Fstat = 3,
  Pread = 4,
  Pwrite = 5,
  Allocate = 6,
  Fdatasync = 7,
  LockTable = 8,
  UnlockTable = 9,
};

class ReplayEncoder {
 public:
  void byte(std::uint8_t value) { bytes_.push_back(value); }
  void tag(ReplayTag tag) { byte(static_cast<std::uint8_t>(tag)); }
  void number(std::uint64_t value);
  void signedNumber(std::int64_t value);
  // Its length, then its bytes.
  void data(std::span<const std::uint8_t> bytes);
  void text(const std::string& value);

  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads from a span; each call returns false at the end of the bytes, leaving the value.
class ReplayDecoder {
 public:
  explicit ReplayDecoder(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool atEnd() const { return at_ == bytes_.size(); }
  bool byte(std::uint8_t& value);
  // False also for a number longer than 64 bits (overlong() then tells).
  bool number(std::uint64_t& value);
  bool signedNumber(std::int64_t& value);
  // False also for data longer than REPLAY_LONGEST_DATA (overlong() then tells).
  bool data(std::vector<std::uint8_t>& value);
  bool text(std::string& value);
  bool overlong() const { return overlong_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool overlong_ = false;
};

// The replay file's header for this program.
std::vector<std::uint8_t> replayHeader(const std::string& programVersion,
                                       std::uint64_t startedAt_unixSeconds);

// Enough of a file's first bytes to hold any header this program writes.
inline constexpr std::size_t REPLAY_HEADER_MOST_BYTES = 256;
// When the run began, as the header at the bytes' beginning says, of any format version (the
// magic, the format version, the program's version and the start come first in each); nothing
// when the bytes do not begin a replay.
std::optional<std::uint64_t> replayStartedAt(std::span<const std::uint8_t> firstBytes);

}  // namespace vorkadel
