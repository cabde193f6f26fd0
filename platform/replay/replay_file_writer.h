#pragma once
// The desktop's replay files: each run's in replays/ of the game folder, named by when it began
// (replay_names.h), written by a thread of its own so that the game thread only hands over its
// batches.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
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
// The free space a recording leaves on the game folder's disk, for the high-score table and
// the settings: far more than they need.
inline constexpr std::uintmax_t ROOM_LEFT_FOR_SAVES_BYTES = 1 << 20;

// How a writer's thread is begun; a test gives one that fails as a system out of threads does.
using StartThread = std::function<std::thread(std::function<void()>)>;
std::thread startStdThread(std::function<void()> body);

class ReplayFileWriter final : public ReplaySink {
 public:
  // A new file in the folder (made when missing) named by the run's start, which begins with
  // the header; nullptr and the reason in `error` when it cannot be made or its thread cannot
  // start. When the recording stops before the run's end (the disk nearly full, a write
  // refused) the writer says so in one line to `report`, from its thread, and writes no more.
  static std::unique_ptr<ReplayFileWriter> create(const std::filesystem::path& folder,
                                                  const std::string& programVersion,
                                                  std::uint64_t startedAt_unixSeconds,
                                                  std::ostream& report, std::string& error,
                                                  const StartThread& startThread = startStdThread);
  // The file of the run's earlier start, written on (a fresh start after the driver).
  static std::unique_ptr<ReplayFileWriter> append(const std::filesystem::path& path,
                                                  std::ostream& report, std::string& error,
                                                  const StartThread& startThread = startStdThread);
  // Writes what it was handed, then closes the file.
  ~ReplayFileWriter() override;
  ReplayFileWriter(const ReplayFileWriter&) = delete;
  ReplayFileWriter& operator=(const ReplayFileWriter&) = delete;

  // Game thread: queues the bytes and wakes the writer; never waits on the disk.
  void write(std::vector<std::uint8_t>&& bytes) override;
  const std::filesystem::path& path() const { return path_; }
  // Writes what it was handed and ends the writer's thread: whether the file holds it all, so
  // that a fresh start may write on.
  bool finishWhole();

 private:
  ReplayFileWriter(int fd, std::filesystem::path path, std::int64_t end, std::ostream& report);
  static std::unique_ptr<ReplayFileWriter> started(std::unique_ptr<ReplayFileWriter> writer,
                                                   const StartThread& startThread,
                                                   std::string& error);
  void writeLoop();
  void finish();
  // Writer thread: false, once the player is told, when the recording stops at this batch.
  bool writeBatch(std::span<const std::uint8_t> bytes);
  // Writer thread: appends at the file's end; 0 or -errno.
  int writeAtEnd(std::span<const std::uint8_t> bytes);

  int fd_ = -1;
  std::int64_t end_ = 0;
  std::filesystem::path path_;
  std::ostream& report_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::uint8_t> pending_;
  bool closing_ = false;
  bool writing_ = true;  // the writer thread's until it ends
  std::thread thread_;
};

}  // namespace vorkadel
