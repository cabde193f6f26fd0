#pragma once
// The desktop's replay files: each run's in replays/ of the game folder, named by the local
// date and time it began, written by a thread of its own so that the game thread only hands
// over its batches. The oldest beyond a number are removed.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/replay/replay_recorder.h"

namespace vorkadel {

inline constexpr const char* REPLAY_FOLDER = "replays";
inline constexpr const char* REPLAY_EXTENSION = ".vkr";

class ReplayFileWriter final : public ReplaySink {
 public:
  // A new file in the folder (made when missing) that begins with the header; nullptr and the
  // reason in `error` when it cannot be made.
  static std::unique_ptr<ReplayFileWriter> create(const std::filesystem::path& folder,
                                                  const std::vector<std::uint8_t>& header,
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

// Removes the oldest replays of the folder (by name, which is their date) until `keep` are
// left; other files are never touched.
void pruneReplays(const std::filesystem::path& folder, int keep);

}  // namespace vorkadel
