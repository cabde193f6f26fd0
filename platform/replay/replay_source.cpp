/*
 * Brings a replay from a path or from bytes in memory to a decoded Replay, or to one line saying
 * why not. loadReplayFile reads the file and passes its bytes to replayOfBytes, so both ways meet
 * the same size, format and version checks.
 */
#include "platform/replay/replay_source.h"

#include <cstring>

#include "platform/host/host_file.h"
#include "program_version.h"

namespace vorkadel {

namespace {
ReplayFileError tooLarge() {
  // The shift by 20 turns bytes into MiB: 16777216 gives 16.
  return {"too large for a replay (more than " + std::to_string(LARGEST_REPLAY_BYTES >> 20) +
          " MiB)"};
}
}  // namespace

std::variant<std::vector<std::uint8_t>, ReplayFileError> readReplayFile(const std::string& path) {
  const HostFileText file = readHostFile(path, LARGEST_REPLAY_BYTES, HostFileLength::Refuse);
  // Asked before the error, so a path that is no regular file gets these words whatever else went
  // wrong.
  if (!file.regular) return ReplayFileError{"not a regular file, so not a replay"};
  if (file.error != 0) {
    return ReplayFileError{std::string("cannot read the replay: ") + std::strerror(file.error)};
  }
  if (file.tooLong) return tooLarge();
  return std::vector<std::uint8_t>(file.text.begin(), file.text.end());
}

std::variant<Replay, ReplayFileError> loadReplayFile(const std::string& path) {
  auto read = readReplayFile(path);
  if (auto* failure = std::get_if<ReplayFileError>(&read)) return std::move(*failure);
  return replayOfBytes(std::get<std::vector<std::uint8_t>>(read));
}

std::variant<Replay, ReplayFileError> replayOfBytes(std::span<const std::uint8_t> bytes) {
  // Bytes handed over in memory have not passed the bound that readReplayFile puts on a file.
  if (bytes.size() > LARGEST_REPLAY_BYTES) return tooLarge();
  auto read = readReplay(bytes);
  // A replay that could not be decoded skips the version check, and its own error is returned
  // below.
  if (const auto* replay = std::get_if<Replay>(&read);
      replay != nullptr && replay->programVersion != PROGRAM_VERSION) {
    return ReplayFileError{"a replay of VORKADEL " + replay->programVersion +
                           ", not of this VORKADEL " + PROGRAM_VERSION};
  }
  return read;
}

}  // namespace vorkadel
