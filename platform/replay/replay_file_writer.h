#pragma once
// The desktop's replay files: each run's in replays/ of the game folder, named by when it began
// (replay_names.h), written by a thread of its own so that the game thread only hands over its
// batches.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/replay/replay_names.h"
#include "platform/replay/replay_recorder.h"

namespace vorkadel {

inline constexpr const char* REPLAY_FOLDER = "replays";

class ReplayFileWriter final : public ReplaySink {
 public:
  // A new file in the folder (made when missing) named by the run's start, which begins with
  // the header; nullptr and the reason in `error` when it cannot be made.
  static std::unique_ptr<ReplayFileWriter> create(const std::filesystem::path& folder,
                                                  const std::string& programVersion,
                                                  std::uint64_t startedAt_unixSeconds,
                                                  std::string& error);
  // The file of the run's earlier start, written on (a fresh start after the driver).
  static std::unique_ptr<ReplayFileWriter> append(const std::filesystem::path& path,
                                                  std::string& error);
  // Writes what it was handed, then closes the file.
  ~ReplayFileWriter() override;
  ReplayFileWriter(const ReplayFileWriter&) = delete;
  ReplayFileWriter& operator=(const ReplayFileWriter&) = delete;

  // Game thread: queues the bytes and wakes the writer; never waits on the disk.
  void write(std::vector<std::uint8_t>&& bytes) override;
  const std::filesystem::path& path() const { return path_; }

 private:
  ReplayFileWriter(int fd, std::filesystem::path path, std::int64_t end);
  void writeLoop();
  // Writer thread: appends at the file's end; false when the disk refused.
  bool writeAtEnd(std::span<const std::uint8_t> bytes);

  int fd_ = -1;
  std::int64_t end_ = 0;
  std::filesystem::path path_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::uint8_t> pending_;
  bool closing_ = false;
  std::thread thread_;
};

}  // namespace vorkadel
