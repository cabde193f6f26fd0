#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/replay/replay_file_writer.h"
#include "platform/replay/replay_format.h"
#include "tests/support/temporary_folder.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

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
        ReplayFileWriter::create(REPLAY_FOLDER, "1.0.0", 0, error);
    ASSERT_TRUE(writer) << error;
    writer->write({1, 2});
    writer->write({3});
    path = writer->path();
  }
  EXPECT_EQ(path.parent_path(), REPLAY_FOLDER);
  EXPECT_EQ(path.extension(), REPLAY_EXTENSION);
  Bytes expected = replayHeader("1.0.0", 0);
  expected.insert(expected.end(), {1, 2, 3});
  EXPECT_EQ(bytesOf(path), expected);
  {
    const std::unique_ptr<ReplayFileWriter> writer = ReplayFileWriter::append(path, error);
    ASSERT_TRUE(writer) << error;
    writer->write({4});
  }
  expected.push_back(4);
  EXPECT_EQ(bytesOf(path), expected);
  EXPECT_FALSE(ReplayFileWriter::append(fs::path(REPLAY_FOLDER) / "missing.vkr", error));
  EXPECT_NE(error.find("missing.vkr"), std::string::npos) << error;
}

}  // namespace
}  // namespace vorkadel
