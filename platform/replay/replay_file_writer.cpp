/*
 * Stores replay bytes in a file from a thread of its own, so that a caller only adds them to a
 * buffer. write() puts bytes into pending_ under mutex_; writeLoop() swaps them out and hands them
 * to writeBatch(), which appends them at end_. The first batch that fails ends the recording but
 * not the thread. finish() lets the loop deal with what is still waiting and joins it; only after
 * that may end_ and writing_ be read from another thread.
 */
#include "platform/replay/replay_file_writer.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <system_error>

#include "platform/core/utf8_path.h"
#include "platform/files/system_calls.h"
#include "platform/replay/replay_format.h"
#include "platform/replay/replay_names.h"

namespace vorkadel {

std::thread startStdThread(std::function<void()> body) {
  return std::thread(std::move(body));
}

// The lock tells another game's pruning that the file is being written.
ReplayFileWriter::ReplayFileWriter(int fd, std::filesystem::path path, std::int64_t end,
                                   std::ostream& report)
    : fd_(fd), end_(end), path_(std::move(path)), report_(report) {
  hostSystemCalls().lockTable(fd_, true, 0);
}

// Without its thread the writer is closed at once (an empty new file removed with it).
std::unique_ptr<ReplayFileWriter> ReplayFileWriter::started(
    std::unique_ptr<ReplayFileWriter> writer, const StartThread& startThread, std::string& error) {
  try {
    // The thread holds a plain pointer, which stays good when the unique_ptr is moved to the
    // caller; the destructor joins the thread before the object goes.
    writer->thread_ = startThread([raw = writer.get()] { raw->writeLoop(); });
  } catch (const std::system_error& failure) {
    error = "cannot start the thread that writes the replay " + utf8Name(writer->path_) + " (" +
            failure.what() + ")";
    return nullptr;
  }
  return writer;
}

std::unique_ptr<ReplayFileWriter> ReplayFileWriter::create(const std::filesystem::path& folder,
                                                           const std::string& programVersion,
                                                           std::uint64_t startedAt_unixSeconds,
                                                           std::ostream& report, std::string& error,
                                                           const StartThread& startThread) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  for (int nth = 1; nth <= MOST_RUNS_IN_A_SECOND; ++nth) {
    const std::filesystem::path path =
        folder / replayFileName(static_cast<std::int64_t>(startedAt_unixSeconds), nth);
    const int fd = hostSystemCalls().open(utf8Name(path).c_str(),
                                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // O_EXCL makes the open fail for a name already taken, as by another run begun in the same
    // second, and the next nth is tried.
    if (fd == -EEXIST) continue;
    if (fd < 0) {
      error = "cannot make a replay file in " + folder.string() + ": " + std::strerror(-fd);
      return nullptr;
    }
    std::unique_ptr<ReplayFileWriter> writer =
        started(std::unique_ptr<ReplayFileWriter>(new ReplayFileWriter(fd, path, 0, report)),
                startThread, error);
    if (writer) writer->write(replayHeader(programVersion, startedAt_unixSeconds));
    return writer;
  }
  error = "cannot make a replay file in " + folder.string() + ": too many in one second";
  return nullptr;
}

std::unique_ptr<ReplayFileWriter> ReplayFileWriter::append(const std::filesystem::path& path,
                                                           std::ostream& report, std::string& error,
                                                           const StartThread& startThread) {
  const int fd = hostSystemCalls().open(utf8Name(path).c_str(), O_WRONLY | O_CLOEXEC, 0);
  struct stat status {};
  const int statResult = fd < 0 ? fd : hostSystemCalls().fstat(fd, status);
  if (statResult < 0) {
    if (fd >= 0) hostSystemCalls().close(fd);
    error = "cannot write on the replay " + path.string() + ": " + std::strerror(-statResult);
    return nullptr;
  }
  // Writing goes on behind the bytes already there: a file of 300 bytes gets its next one at
  // offset 300.
  return started(
      std::unique_ptr<ReplayFileWriter>(new ReplayFileWriter(fd, path, status.st_size, report)),
      startThread, error);
}

void ReplayFileWriter::finish() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

bool ReplayFileWriter::finishWhole() {
  finish();
  return writing_;
}

ReplayFileWriter::~ReplayFileWriter() {
  finish();
  hostSystemCalls().close(fd_);
  // A file that never got its header is no replay; it would only clutter the folder.
  std::error_code failure;
  if (end_ == 0) std::filesystem::remove(path_, failure);
}

void ReplayFileWriter::write(std::vector<std::uint8_t>&& bytes) {
  {
    std::lock_guard lock(mutex_);
    // With nothing waiting, the caller's buffer is taken over without a copy; otherwise the bytes
    // go behind those waiting, which keeps the file in order.
    if (pending_.empty()) {
      pending_.swap(bytes);
    } else {
      pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    }
  }
  wake_.notify_one();
}

int ReplayFileWriter::writeAtEnd(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    // A write may store less than asked: of 100 bytes with 60 stored, end_ moves by 60 and the
    // last 40 go round again. A result of 0 is made an error, as the loop might otherwise not end.
    const std::int64_t wrote = hostSystemCalls().pwrite(fd_, bytes, end_);
    if (wrote < 0) return static_cast<int>(wrote);
    if (wrote == 0) return -ENOSPC;
    end_ += wrote;
    bytes = bytes.subspan(static_cast<std::size_t>(wrote));
  }
  return 0;
}

// The high-score save has the first claim on the disk: the recording stops while there is
// still room for it, and says so once.
bool ReplayFileWriter::writeBatch(std::span<const std::uint8_t> bytes) {
  std::filesystem::path folder = path_.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code failure;
  const std::filesystem::space_info disk = std::filesystem::space(folder, failure);
  std::string why;
  // When the free space cannot be learned, the write is tried all the same.
  if (!failure && disk.available < bytes.size() + ROOM_LEFT_FOR_SAVES_BYTES) {
    why = "the disk of the game folder is nearly full";
  } else if (const int result = writeAtEnd(bytes); result < 0) {
    why = std::string("it cannot be written (") + std::strerror(-result) + ")";
  } else {
    return true;
  }
  report_ << "VORKADEL: the replay " + utf8Name(path_) + " stops here, as " + why +
                 "; the game goes on unrecorded\n";
  return false;
}

void ReplayFileWriter::writeLoop() {
  std::vector<std::uint8_t> batch;
  for (;;) {
    bool last = false;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return closing_ || !pending_.empty(); });
      // batch and pending_ trade buffers, so their memory is used again and the lock is not held
      // during the write. closing_ is read under the same lock, so the last batch holds everything
      // handed over before finish().
      batch.clear();
      batch.swap(pending_);
      last = closing_;
    }
    // After a failure the batches are still taken and dropped, so pending_ does not grow for the
    // rest of the game.
    if (writing_ && !batch.empty()) writing_ = writeBatch(batch);
    if (last) return;
  }
}

}  // namespace vorkadel
