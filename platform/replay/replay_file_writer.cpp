/*
 * Bytes travel from the recorder to disk through two threads. The static functions open the file
 * and the constructor starts the writer thread; write() adds to pending_, writeLoop() swaps that
 * buffer out, and writeAtEnd() stores it at end_. mutex_ guards pending_ and closing_, while end_
 * belongs to the writer thread once that runs. pruneReplays() stands apart and works on the
 * folder's file names alone.
 */
#include "platform/replay/replay_file_writer.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/core/utf8_path.h"
#include "platform/files/system_calls.h"

namespace vorkadel {

namespace {

constexpr int MOST_SAME_SECOND = 100;

std::string localDateTime() {
  const std::time_t now = std::time(nullptr);
  // Only the main thread names replays, before the game's thread starts.
  const std::tm* parts = std::localtime(&now);
  char text[32] = {};
  if (parts != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", parts);
  return text;
}

}  // namespace

// thread_ is the last member declared, so the mutex, the queue and the flag exist before
// writeLoop() first uses them. Keep it last.
ReplayFileWriter::ReplayFileWriter(int fd, std::filesystem::path path, std::int64_t end)
    : fd_(fd), end_(end), path_(std::move(path)), thread_([this] { writeLoop(); }) {}

std::unique_ptr<ReplayFileWriter> ReplayFileWriter::create(const std::filesystem::path& folder,
                                                           const std::vector<std::uint8_t>& header,
                                                           std::string& error) {
  std::error_code failure;
  // A failure is not reported here: with no folder the open below fails and supplies the reason.
  std::filesystem::create_directories(folder, failure);
  const std::string stem = localDateTime();
  // Two runs begun in the same second get a number behind the second one's time.
  for (int same = 1; same <= MOST_SAME_SECOND; ++same) {
    // The stem is taken once, so a clash tries the stem alone, then stem-2, stem-3 and so on up to
    // stem-100.
    std::string name = stem;
    if (same > 1) name += '-' + std::to_string(same);
    const std::filesystem::path path = folder / (name + REPLAY_EXTENSION);
    // O_EXCL makes the check for an existing file and its creation one step, so two programs
    // cannot both get the same name.
    const int fd = hostSystemCalls().open(utf8Name(path).c_str(),
                                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd == -EEXIST) continue;
    if (fd < 0) {
      error = "cannot make a replay file in " + folder.string() + ": " + std::strerror(-fd);
      return nullptr;
    }
    std::unique_ptr<ReplayFileWriter> writer(new ReplayFileWriter(fd, path, 0));
    // Queued before the caller has the writer, so the header comes ahead of every batch. The copy
    // is needed because write() takes over its argument.
    writer->write(std::vector<std::uint8_t>(header));
    return writer;
  }
  error = "cannot make a replay file in " + folder.string() + ": too many in one second";
  return nullptr;
}

std::unique_ptr<ReplayFileWriter> ReplayFileWriter::append(const std::filesystem::path& path,
                                                           std::string& error) {
  const int fd = hostSystemCalls().open(utf8Name(path).c_str(), O_WRONLY | O_CLOEXEC, 0);
  struct stat status {};
  // A failed open passes its negative error number on, so one branch reports both failures.
  const int statResult = fd < 0 ? fd : hostSystemCalls().fstat(fd, status);
  if (statResult < 0) {
    if (fd >= 0) hostSystemCalls().close(fd);
    error = "cannot write on the replay " + path.string() + ": " + std::strerror(-statResult);
    return nullptr;
  }
  return std::unique_ptr<ReplayFileWriter>(new ReplayFileWriter(fd, path, status.st_size));
}

ReplayFileWriter::~ReplayFileWriter() {
  {
    // Setting the flag under the lock keeps the writer from missing it between testing its
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_one();
  thread_.join();
  // Only after the join, since the writer may still be storing its last batch through fd_.
  hostSystemCalls().close(fd_);
}

void ReplayFileWriter::write(std::vector<std::uint8_t>&& bytes) {
  {
    std::lock_guard lock(mutex_);
    if (pending_.empty()) {
      pending_.swap(bytes);
    } else {
      pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    }
  }
  wake_.notify_one();
}

bool ReplayFileWriter::writeAtEnd(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes: with 100 to store at 40 and 60 taken, end_ becomes
    // 100 and 40 bytes remain. Zero counts as failure, or the loop could spin forever.
    const std::int64_t wrote = hostSystemCalls().pwrite(fd_, bytes, end_);
    if (wrote <= 0) return false;
    end_ += wrote;
    bytes = bytes.subspan(static_cast<std::size_t>(wrote));
  }
  return true;
}

// A write that fails (a full disk) ends the recording, not the game.
void ReplayFileWriter::writeLoop() {
  std::vector<std::uint8_t> batch;
  bool writing = true;
  for (;;) {
    bool last = false;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return closing_ || !pending_.empty(); });
      batch.clear();
      // The disk is written after the lock is released, so the game thread waits for no more than
      // this swap. The cleared batch gives its capacity back to pending_.
      batch.swap(pending_);
      last = closing_;
    }
    // After a failure batches are still taken and dropped, so the queue does not grow and closing
    // still works.
    if (writing) writing = writeAtEnd(batch);
    if (last) return;
  }
}

void pruneReplays(const std::filesystem::path& folder, int keep) {
  std::error_code failure;
  std::vector<std::filesystem::path> replays;
  for (std::filesystem::directory_iterator entry(folder, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    if (entry->path().extension() == REPLAY_EXTENSION && entry->is_regular_file(failure)) {
      replays.push_back(entry->path());
    }
  }
  std::sort(replays.begin(), replays.end());
  const std::size_t kept = static_cast<std::size_t>(std::max(keep, 0));
  // Adding to i rather than subtracting from the size avoids unsigned wraparound: 5 files with 3
  // kept removes 0 and 1, and 2 files with 3 kept removes none.
  for (std::size_t i = 0; i + kept < replays.size(); ++i)
    std::filesystem::remove(replays[i], failure);
}

}  // namespace vorkadel
