// Files that are no replay, named to the prover: each gets status 2 and one line at once,
// without waiting for a writer, reading without end or throwing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/replay/replay_source.h"
#include "tests/support/temporary_folder.h"
#include "tools/vorkadel-script/replay_proof.h"

namespace vorkadel {
namespace {

TEST(ReplaySource, AFileThatIsNoReadableReplayGetsStatus2AndOneLine) {
  const test::TemporaryFolder folder;
  ASSERT_EQ(::mkfifo("fifo.vkr", 0600), 0);
  std::filesystem::create_directory("folder.vkr");
  folder.writeFile("huge.vkr", "");
  std::filesystem::resize_file("huge.vkr", LARGEST_REPLAY_BYTES + 1);
  struct Case {
    const char* path;
    const char* says;
  };
  const Case cases[] = {
      {"fifo.vkr", "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {"folder.vkr", "not a regular file"},
      {"missing.vkr", "cannot read the replay: No such file"},
      // A regular file whose read fails.
      {"/proc/self/mem", "cannot read the replay: Input/output error"},
      {"huge.vkr", "too large for a replay"},
  };
  for (const Case& bad : cases) {
    VirtualMachine machine;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(proveReplayFile(bad.path, machine, out, errors), REPLAY_BAD_FILE_STATUS) << bad.path;
    const std::string line = errors.str();
    EXPECT_NE(line.find(std::string(bad.path) + ": " + bad.says), std::string::npos) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  }
}

}  // namespace
}  // namespace vorkadel
