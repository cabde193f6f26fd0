/*
 * Keeps the newest replays of a folder and removes the rest. The folder is first read to its end,
 * each candidate opened to learn its start from the header or that another game is writing it;
 * then a choice made on that list alone names the files to delete. Files whose header cannot be
 * read never enter the list, so they neither count nor go.
 */
#include "platform/replay/replay_pruning.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "platform/core/utf8_path.h"
#include "platform/files/system_calls.h"
#include "platform/replay/replay_format.h"
#include "platform/replay/replay_names.h"

namespace vorkadel {

namespace {

// Whether another game holds the file's lock, writing it: its header may not be there yet.
bool beingWritten(SystemCalls& calls, int fd) {
  // A lock that is got is given back at once, as it only served the question. Errors other than
  // the timeout count as not being written, and the header then decides.
  const int lock = calls.lockTable(fd, false, 0);
  if (lock == 0) calls.unlockTable(fd);
  return lock == -ETIMEDOUT;
}

// The recorder's file at the path, or nothing for anything else. Opened without following a
// link and without waiting on a device.
std::optional<FoundReplay> recorderFile(const std::filesystem::path& path) {
  SystemCalls& calls = hostSystemCalls();
  const int fd = calls.open(utf8Name(path).c_str(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  std::optional<FoundReplay> found;
  struct stat status {};
  // Asked of the open descriptor, so the answer is about the very file that is read.
  if (calls.fstat(fd, status) == 0 && S_ISREG(status.st_mode)) {
    const std::string name = utf8Name(path.filename());
    std::array<std::uint8_t, REPLAY_HEADER_MOST_BYTES> first{};
    // Comes before the read, since a file still without its header would otherwise be passed over
    // and not counted.
    if (beingWritten(calls, fd)) {
      found = FoundReplay{name, 0, true};
    } else if (const std::int64_t read = calls.pread(fd, first, 0); read > 0) {
      const std::optional<std::uint64_t> startedAt =
          replayStartedAt(std::span(first).first(static_cast<std::size_t>(read)));
      if (startedAt) found = FoundReplay{name, *startedAt, false};
    }
  }
  calls.close(fd);
  return found;
}

}  // namespace

std::vector<std::string> replaysToRemove(std::vector<FoundReplay> found, int keep) {
  // Files being written come first: they take up places but are never removed, as the loop below
  // starts after them. With keep 3, two being written and starts 100, 200 and 300, only 300 stays.
  const auto written = std::stable_partition(found.begin(), found.end(),
                                             [](const FoundReplay& r) { return r.beingWritten; });
  std::sort(written, found.end(), [](const FoundReplay& a, const FoundReplay& b) {
    if (a.startedAt_unixSeconds != b.startedAt_unixSeconds) {
      return a.startedAt_unixSeconds > b.startedAt_unixSeconds;
    }
    // Within one second the higher run number counts as newer.
    return a.name > b.name;
  });
  const auto kept = static_cast<std::ptrdiff_t>(std::max(keep, 0));
  std::vector<std::string> removed;
  for (auto replay = written; replay != found.end(); ++replay) {
    if (replay - found.begin() >= kept) removed.push_back(replay->name);
  }
  return removed;
}

void pruneReplays(const std::filesystem::path& folder, int keep,
                  const std::filesystem::path& running) {
  const std::string runningName = utf8Name(running.filename());
  // The running game's own file is entered by hand and skipped in the loop, so it counts once and
  // is not opened here.
  std::vector<FoundReplay> found = {{runningName, 0, true}};
  std::error_code failure;
  // A folder that cannot be read gives no entries, and then nothing is removed.
  for (std::filesystem::directory_iterator entry(folder, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    const std::string name = utf8Name(entry->path().filename());
    std::error_code typeFailure;
    // is_regular_file follows links, so links need the test of their own.
    if (name == runningName || !isRecorderName(name) || !entry->is_regular_file(typeFailure) ||
        entry->is_symlink(typeFailure)) {
      continue;
    }
    if (std::optional<FoundReplay> replay = recorderFile(entry->path())) {
      found.push_back(std::move(*replay));
    }
  }
  for (const std::string& name : replaysToRemove(std::move(found), keep)) {
    // A file that cannot be removed stays, and the loop goes on to the next.
    std::filesystem::remove(folder / pathOfUtf8(name), failure);
  }
}

}  // namespace vorkadel
