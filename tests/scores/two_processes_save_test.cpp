// Two games in two processes save at the same moment: the later save waits for the earlier
// one's lock, then reads what it stored and places its own entry into that table.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/errors.h"
#include "platform/files/files.h"
#include "platform/programs/host_processes.h"
#include "tests/scores/other_game/table_visit.h"
#include "tests/scores/score_test_rig.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;

// The host's calls, with the save's first write held back until the test lets it go: the save
// then holds its lock with the table read and nothing yet written.
class HeldSave final : public SystemCalls {
 public:
  void waitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return held_; });
  }
  void release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

  int open(const char* path, int flags, mode_t mode) override {
    return real_.open(path, flags, mode);
  }
  int close(int fd) override { return real_.close(fd); }
  int fstat(int fd, struct stat& status) override { return real_.fstat(fd, status); }
  std::int64_t pread(int fd, std::span<std::uint8_t> buffer, std::int64_t offset) override {
    return real_.pread(fd, buffer, offset);
  }
  std::int64_t pwrite(int fd, std::span<const std::uint8_t> data, std::int64_t offset) override {
    holdFirstWrite();
    return real_.pwrite(fd, data, offset);
  }
  int allocate(int fd, std::int64_t offset, std::int64_t length) override {
    holdFirstWrite();
    return real_.allocate(fd, offset, length);
  }
  int fdatasync(int fd) override { return real_.fdatasync(fd); }
  int lockTable(int fd, bool exclusive, int wait_ms) override {
    return real_.lockTable(fd, exclusive, wait_ms);
  }
  int unlockTable(int fd) override { return real_.unlockTable(fd); }

 private:
  void holdFirstWrite() {
    std::unique_lock lock(mutex_);
    held_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return released_; });
  }

  SystemCalls& real_ = hostSystemCalls();
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  bool released_ = false;
};

// Until the other game has written the marker; false when it ended without it.
bool waitFor(const char* marker, const std::future<int>& other) {
  while (!fs::exists(marker)) {
    if (other.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready) {
      return fs::exists(marker);
    }
  }
  return true;
}

std::string textOf(const char* file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// While this game's save holds the table, the other game (a process of its own, which loaded
// the same table) saves: it waits, and both entries are stored where they rank.
TEST(TwoProcessesSaving, TheLaterSaveWaitsForTheLockAndKeepsTheEarlierEntry) {
  test::TemporaryFolder folder;
  test::writeBytes(
      "VORKADEL.HS",
      test::tableBytes({{"P1", 60}, {"P2", 50}, {"P3", 40}, {"P4", 30}, {"P5", 20}, {"P6", 10}}));
  const fs::path program = folder.path() / fs::path(OTHER_GAME_BINARY).filename();
  fs::copy_file(OTHER_GAME_BINARY, program);
  auto other = std::async(std::launch::async, [&] {
    return runAndWait(program.string(), {"45", "AAA"});
  });
  ASSERT_TRUE(waitFor("LOADED", other))
      << "the other game did not load; its start gave " << other.get();

  Errors errors;
  HeldSave calls;
  Files files(errors, calls);
  const Round round{.totalScore = 55};
  HighScores highScores;
  const ErrorCapture capture(errors, highScores.diskError);
  test::loadAndRank(files, round, "BBB", highScores);
  std::thread save([&] { saveHighScores(files, round, highScores); });
  calls.waitUntilHeld();
  // A save's lock is exclusive: not even a load gets it meanwhile.
  SystemCalls& host = hostSystemCalls();
  const int probe = host.open("VORKADEL.HS", O_RDWR, 0);
  EXPECT_EQ(host.lockTable(probe, false, 0), -ETIMEDOUT);
  host.close(probe);

  std::ofstream("GO").close();
  EXPECT_TRUE(waitFor("SAVING", other));
  calls.release();
  save.join();
  EXPECT_EQ(other.get(), 0);
  EXPECT_EQ(textOf("SAVED"), "0");
  EXPECT_EQ(highScores.reportedDiskError, 0);
  EXPECT_EQ(
      test::readBytes("VORKADEL.HS"),
      test::tableBytes({{"P1", 60}, {"BBB", 55}, {"P2", 50}, {"AAA", 45}, {"P3", 40}, {"P4", 30}}));
}

}  // namespace
}  // namespace vorkadel
