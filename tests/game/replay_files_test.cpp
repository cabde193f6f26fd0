/*
 * Checks replay files on disk: a writer puts its batches behind one header, a second writer
 * appends to the same file, and a run whose writer thread cannot start leaves the folder as it
 * was. Files are read back whole and compared byte for byte, after the writer's scope has closed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/replay/replay_file_writer.h"
#include "platform/replay/replay_format.h"
#include "platform/replay/run_replay_file.h"
#include "tests/support/temporary_folder.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, so a missing file and an empty one look the
// same here.
Bytes bytesOf(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(file)), {});
}

TEST(ReplayFiles, AWriterWritesItsBatchesBehindTheHeaderAndAFreshStartWritesOn) {
  const test::TemporaryFolder folder;
  std::string error;
  fs::path path;
  {
    const std::unique_ptr<ReplayFileWriter> writer =
        ReplayFileWriter::create(REPLAY_FOLDER, "1.0.0", 0, std::cerr, error);
    ASSERT_TRUE(writer) << error;
    writer->write({1, 2});
    writer->write({3});
    path = writer->path();
    EXPECT_TRUE(writer->finishWhole());
  }
  EXPECT_EQ(path.parent_path(), REPLAY_FOLDER);
  EXPECT_EQ(path.extension(), REPLAY_EXTENSION);
  Bytes expected = replayHeader("1.0.0", 0);
  // The batches {1, 2} and {3} must lie end to end, with nothing between them to mark where one
  // stopped.
  expected.insert(expected.end(), {1, 2, 3});
  EXPECT_EQ(bytesOf(path), expected);
  {
    const std::unique_ptr<ReplayFileWriter> writer =
        ReplayFileWriter::append(path, std::cerr, error);
    ASSERT_TRUE(writer) << error;
    writer->write({4});
  }
  // The second writer never calls finishWhole, so its destruction alone has to bring the 4 into
  // the file; it must add no second header either.
  expected.push_back(4);
  EXPECT_EQ(bytesOf(path), expected);
  EXPECT_FALSE(ReplayFileWriter::append(fs::path(REPLAY_FOLDER) / "missing.vkr", std::cerr, error));
  EXPECT_NE(error.find("missing.vkr"), std::string::npos) << error;
}

// Takes the place of the function that starts the writer's thread and throws the error std::thread
// itself throws when the system has no thread to give.
std::thread noThread(std::function<void()>) {
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// Out of threads, the run is not recorded, says so in one line, and leaves no file behind; the
// first start's replay stays as it was.
TEST(ReplayFiles, AWriterWithoutItsThreadLeavesTheRunUnrecordedWithOneLine) {
  const test::TemporaryFolder folder;
  std::ostringstream told;
  EXPECT_FALSE(openRunReplay({REPLAY_FOLDER, 100, {}}, "1.0.0", 0, told, noThread));
  const std::string line = told.str();
  EXPECT_EQ(line.find("VORKADEL: cannot start the thread that writes the replay"), 0u) << line;
  EXPECT_TRUE(line.ends_with("; this run is not recorded\n")) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  // is_empty throws when the folder does not exist, so this also requires the folder to be there.
  EXPECT_TRUE(fs::is_empty(REPLAY_FOLDER));

  const fs::path first = fs::path(REPLAY_FOLDER) / "first.vkr";
  std::ofstream(first) << "first start";
  // Empties the stream so that the second attempt is judged by its own message.
  told.str("");
  EXPECT_FALSE(openRunReplay({REPLAY_FOLDER, 100, first}, "1.0.0", 0, told, noThread));
  EXPECT_NE(told.str().find("this run is not recorded"), std::string::npos) << told.str();
  EXPECT_EQ(bytesOf(first), (Bytes{'f', 'i', 'r', 's', 't', ' ', 's', 't', 'a', 'r', 't'}));
}

}  // namespace
}  // namespace vorkadel
