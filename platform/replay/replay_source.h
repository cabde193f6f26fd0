#pragma once
// The one way every runner (watching on the desktop or the page, proving, the scripted runner)
// takes a replay: from a file of the player's, read with a bound, or from bytes the page was
// given; checked once for its format and for the program's version.

#include <cstddef>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/replay/replay_file.h"

namespace vorkadel {

// A day of play and more (a game's replay takes some 6 KB); a larger file is refused unread.
inline constexpr std::size_t LARGEST_REPLAY_BYTES = 16u << 20;

// The replay in the file named in UTF-8, or one line of what is wrong with it (without the
// name): no regular file, too large, a failed read, not a replay of this program.
std::variant<Replay, ReplayFileError> loadReplayFile(const std::string& path);
// The file's bytes, read so, whatever they are.
std::variant<std::vector<std::uint8_t>, ReplayFileError> readReplayFile(const std::string& path);
// The same for bytes the program was handed.
std::variant<Replay, ReplayFileError> replayOfBytes(std::span<const std::uint8_t> bytes);

}  // namespace vorkadel
