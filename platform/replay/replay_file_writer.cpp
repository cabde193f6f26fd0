#include "platform/replay/replay_file_writer.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "platform/core/utf8_path.h"
#include "platform/files/system_calls.h"
#include "platform/replay/replay_format.h"
#include "platform/replay/replay_names.h"

namespace vorkadel {

// The lock tells another game's pruning that the file is being written.
ReplayFileWriter::ReplayFileWriter(int fd, std::filesystem::path path, std::int64_t end)
    : fd_(fd), end_(end), path_(std::move(path)) {
  hostSystemCalls().lockTable(fd_, true, 0);
  thread_ = std::thread([this] { writeLoop(); });
}

std::unique_ptr<ReplayFileWriter> ReplayFileWriter::create(const std::filesystem::path& folder,
                                                           const std::string& programVersion,
                                                           std::uint64_t startedAt_unixSeconds,
                                                           std::string& error) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  for (int nth = 1; nth <= MOST_RUNS_IN_A_SECOND; ++nth) {
    const std::filesystem::path path =
        folder / replayFileName(static_cast<std::int64_t>(startedAt_unixSeconds), nth);
    const int fd = hostSystemCalls().open(utf8Name(path).c_str(),
                                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd == -EEXIST) continue;
    if (fd < 0) {
      error = "cannot make a replay file in " + folder.string() + ": " + std::strerror(-fd);
      return nullptr;
    }
    std::unique_ptr<ReplayFileWriter> writer(new ReplayFileWriter(fd, path, 0));
    writer->write(replayHeader(programVersion, startedAt_unixSeconds));
    return writer;
  }
  error = "cannot make a replay file in " + folder.string() + ": too many in one second";
  return nullptr;
}

std::unique_ptr<ReplayFileWriter> ReplayFileWriter::append(const std::filesystem::path& path,
                                                           std::string& error) {
  const int fd = hostSystemCalls().open(utf8Name(path).c_str(), O_WRONLY | O_CLOEXEC, 0);
  struct stat status {};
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
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_one();
  thread_.join();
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
      batch.swap(pending_);
      last = closing_;
    }
    if (writing) writing = writeAtEnd(batch);
    if (last) return;
  }
}

}  // namespace vorkadel
