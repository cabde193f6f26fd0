#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "platform/replay/replay_file_writer.h"
#include "platform/replay/replay_format.h"
#include "platform/replay/replay_pruning.h"
#include "tests/support/temporary_folder.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

Names namesIn(const fs::path& folder) {
  Names names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

constexpr std::uint64_t NOON = 1797854400;  // 2026-12-21 12:00:00 UTC

// The folder a player has after a while: the recorder's files in both forms, the player's own
// .vkr files (replays among them), a text file and a link of the recorder's form, a device.
struct PlayersFolder {
  PlayersFolder() {
    fs::create_directory(REPLAY_FOLDER);
    const std::vector<std::uint8_t> oldRun = replayHeader("1.0.0", NOON - 7200);
    writeBytes(replays / "2026-12-21_11-00-00.vkr", replayHeader("1.0.0", NOON - 3600));
    writeBytes(replays / "2026-12-21_11-00-00-2.vkr", replayHeader("1.0.0", NOON - 3599));
    writeBytes(replays / "2026-12-21_10-00-00Z-01.vkr", oldRun);
    writeBytes(replays / "0-my-best.vkr", oldRun);
    writeBytes(replays / "best-ever.vkr", oldRun);
    std::ofstream(replays / "000-notes.vkr") << "notes\n";
    std::ofstream(replays / "2026-12-21_09-00-00Z-01.vkr") << "not a replay\n";
    writeBytes("elsewhere.vkr", oldRun);
    fs::create_symlink(fs::absolute("elsewhere.vkr"), replays / "2026-12-21_08-00-00Z-01.vkr");
    ::mkfifo((replays / "2026-12-21_07-00-00Z-01.vkr").c_str(), 0644);
  }
  test::TemporaryFolder scratch;
  fs::path replays = REPLAY_FOLDER;
};

const Names PLAYERS_OWN = {"0-my-best.vkr",
                           "000-notes.vkr",
                           "2026-12-21_07-00-00Z-01.vkr",
                           "2026-12-21_08-00-00Z-01.vkr",
                           "2026-12-21_09-00-00Z-01.vkr",
                           "best-ever.vkr"};

Names with(Names names, const Names& more) {
  names.insert(names.end(), more.begin(), more.end());
  std::sort(names.begin(), names.end());
  return names;
}

std::string nameOf(const std::unique_ptr<ReplayFileWriter>& writer) {
  return writer->path().filename().string();
}

TEST(ReplayPruning, OnlyTheRecordersFilesGoAndNeverTheRunningOnes) {
  const PlayersFolder folder;
  std::string error;
  // Two starts in one second, each pruning to two while the other is being written.
  std::unique_ptr<ReplayFileWriter> first =
      ReplayFileWriter::create(REPLAY_FOLDER, "1.0.0", NOON, std::cerr, error);
  ASSERT_TRUE(first) << error;
  pruneReplays(REPLAY_FOLDER, 2, first->path());
  EXPECT_EQ(namesIn(REPLAY_FOLDER),
            with(PLAYERS_OWN, {"2026-12-21_11-00-00-2.vkr", nameOf(first)}));
  const auto second = ReplayFileWriter::create(REPLAY_FOLDER, "1.0.0", NOON, std::cerr, error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(nameOf(first), "2026-12-21_12-00-00Z-01.vkr");
  EXPECT_EQ(nameOf(second), "2026-12-21_12-00-00Z-02.vkr");
  pruneReplays(REPLAY_FOLDER, 1, second->path());
  EXPECT_EQ(namesIn(REPLAY_FOLDER), with(PLAYERS_OWN, {nameOf(first), nameOf(second)}));
  // The clock set back a day: the next run's file is the oldest by its start, and stays.
  first.reset();
  const auto third =
      ReplayFileWriter::create(REPLAY_FOLDER, "1.0.0", NOON - 86400, std::cerr, error);
  ASSERT_TRUE(third) << error;
  pruneReplays(REPLAY_FOLDER, 2, third->path());
  EXPECT_EQ(namesIn(REPLAY_FOLDER), with(PLAYERS_OWN, {nameOf(second), nameOf(third)}));
  EXPECT_TRUE(fs::exists("elsewhere.vkr"));
}

}  // namespace
}  // namespace vorkadel
