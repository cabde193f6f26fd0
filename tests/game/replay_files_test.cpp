/*
 * Checks replay files on disk: header and batches arrive in order, a later writer appends to the
 * same file, files created together get separate paths, and pruning counts replays alone. Each
 * test first makes its own temporary folder, in which relative paths such as "replays" then
 * resolve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/replay/replay_file_writer.h"
#include "tests/support/temporary_folder.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  // The empty braces stand for the end-of-stream iterator; a file that cannot be opened gives no
  // bytes.
  return Bytes((std::istreambuf_iterator<char>(file)), {});
}

TEST(ReplayFiles, AWriterWritesItsBatchesBehindTheHeaderAndAFreshStartWritesOn) {
  const test::TemporaryFolder folder;
  std::string error;
  fs::path path;
  {
    // The inner scope destroys the writer before the file is read back.
    const std::unique_ptr<ReplayFileWriter> writer =
        ReplayFileWriter::create(REPLAY_FOLDER, {'H'}, error);
    ASSERT_TRUE(writer) << error;
    writer->write({1, 2});
    writer->write({3});
    path = writer->path();
  }
  EXPECT_EQ(path.parent_path(), REPLAY_FOLDER);
  EXPECT_EQ(path.extension(), REPLAY_EXTENSION);
  EXPECT_EQ(bytesOf(path), (Bytes{'H', 1, 2, 3}));
  {
    const std::unique_ptr<ReplayFileWriter> writer = ReplayFileWriter::append(path, error);
    ASSERT_TRUE(writer) << error;
    writer->write({4});
  }
  EXPECT_EQ(bytesOf(path), (Bytes{'H', 1, 2, 3, 4}));
  // Appending to a file that does not exist must give no writer and an error that names the file.
  EXPECT_FALSE(ReplayFileWriter::append(fs::path(REPLAY_FOLDER) / "missing.vkr", error));
  EXPECT_NE(error.find("missing.vkr"), std::string::npos) << error;
}

TEST(ReplayFiles, RunsBegunInOneSecondGetFilesOfTheirOwn) {
  const test::TemporaryFolder folder;
  std::string error;
  const auto first = ReplayFileWriter::create(REPLAY_FOLDER, {'A'}, error);
  const auto second = ReplayFileWriter::create(REPLAY_FOLDER, {'B'}, error);
  ASSERT_TRUE(first && second) << error;
  EXPECT_NE(first->path(), second->path());
}

TEST(ReplayFiles, PruningKeepsTheNewestByNameAndNoOtherFile) {
  const test::TemporaryFolder folder;
  fs::create_directory("replays");
  // Written out of date order: keeping the last two written would leave January 1 and 3, while
  // keeping the newest by name leaves January 2 and 3.
  for (const char* name : {"2026-01-02_10-00-00.vkr", "2026-01-01_10-00-00.vkr",
                           "2026-01-03_10-00-00.vkr", "notes.txt"}) {
    std::ofstream(fs::path("replays") / name) << "x";
  }
  pruneReplays("replays", 2);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator("replays")) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"2026-01-02_10-00-00.vkr", "2026-01-03_10-00-00.vkr",
                                            "notes.txt"}));
  // Keeping no replays still leaves notes.txt, the one entry counted.
  pruneReplays("replays", 0);
  EXPECT_EQ(std::distance(fs::directory_iterator("replays"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace vorkadel
