#pragma once
// Keeps the replays folder to the settings' number. Only the recorder's own files go: a name of
// its form and a regular file (never a link) that begins as a replay does. They are ordered by
// the start their header records, not by a name, and a replay being written (this run's, or
// another running game's) is never removed.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorkadel {

struct FoundReplay {
  std::string name;
  std::uint64_t startedAt_unixSeconds = 0;
  bool beingWritten = false;
};

// Which of the found replays go so that `keep` are left: those being written stay and count
// first, then the latest started (of one second, the later name); the rest go.
std::vector<std::string> replaysToRemove(std::vector<FoundReplay> found, int keep);

// Removes from the folder what replaysToRemove says; `running` is this run's replay, kept
// even before its header reaches the disk.
void pruneReplays(const std::filesystem::path& folder, int keep,
                  const std::filesystem::path& running);

}  // namespace vorkadel
