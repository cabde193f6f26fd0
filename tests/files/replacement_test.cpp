/*
 * Checks saves made with WriteMode::ReplaceOnClose, where the new content appears under the file's
 * name by a rename at the close. FaultySystemCalls stands between Files and the system: it records
 * the calls of one clean run, then a loop repeats the save once for every call, stopping or
 * failing at that one. After each such run the file must hold either the whole old content or the
 * whole new one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/errors.h"
#include "platform/files/files.h"
#include "tests/files/faulty_system_calls.h"
#include "tests/files/six_record_save.h"
#include "tests/files/temporary_directory.h"

namespace vorkadel {
namespace {

constexpr std::size_t OLD_FILE_BYTES = 150;

// A save of six records into a 150-byte file: what the file holds before and after.
struct SaveContents {
  std::vector<std::uint8_t> before = countingBytes(OLD_FILE_BYTES, 1);
  // Built from before, so it must stay declared after it.
  std::vector<std::uint8_t> after = newContent();

  std::vector<std::uint8_t> newContent() const {
    std::vector<std::uint8_t> bytes = before;
    // Each record gets its own value: bytes 0 to 18 hold 0xC0 and bytes 95 to 113 hold 0xC5. Bytes
    // from 114 on keep the old content.
    for (std::size_t i = 0; i < 114; ++i) bytes[i] = static_cast<std::uint8_t>(0xC0 + i / 19);
    return bytes;
  }
};

class Replacement : public InTemporaryDirectory {
 protected:
  void SetUp() override {
    InTemporaryDirectory::SetUp();
    errors.captureInto(caught);
  }

  std::int16_t save(SystemCalls& system, const char* name = "VORKADEL.HS") {
    caught = 0;
    Files files(errors, system);
    saveSixRecords(files, name, WriteMode::ReplaceOnClose, 0xC0);
    return caught;
  }

  std::int16_t caught = 0;
  Errors errors;
  SaveContents contents;
};

// The number of the rename call in a save, and the number of calls it makes in all.
struct SaveCalls {
  int renameCall = 0;
  int total = 0;
};

TEST_F(Replacement, ASaveKeepsTheBytesBeyondTheRecordsAndThePermissions) {
  writeFileBytes("VORKADEL.HS", contents.before);
  ::chmod("VORKADEL.HS", 0604);
  FaultySystemCalls system;
  EXPECT_EQ(save(system), 0);
  EXPECT_EQ(fileBytes("VORKADEL.HS"), contents.after);
  // The rename brings in another file, so the old mode has to be carried over to it.
  EXPECT_EQ(std::filesystem::status("VORKADEL.HS").permissions(), std::filesystem::perms(0604));
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"VORKADEL.HS"});
}

TEST_F(Replacement, AFileOfManyCopyChunksIsKeptWhole) {
  // Sizes of 65536 and 196615 bytes cover an exact multiple of 64 KiB and one with 7 bytes left
  // over.
  for (const std::size_t size : {std::size_t{64 * 1024}, std::size_t{3 * 64 * 1024 + 7}}) {
    const std::vector<std::uint8_t> before = countingBytes(size, 3);
    writeFileBytes("VORKADEL.HS", before);
    FaultySystemCalls system;
    EXPECT_EQ(save(system), 0);
    std::vector<std::uint8_t> expected = before;
    std::copy_n(contents.after.begin(), 114, expected.begin());
    EXPECT_EQ(fileBytes("VORKADEL.HS"), expected) << size << " bytes";
  }
}

TEST_F(Replacement, ALinkStaysALinkAndItsTargetIsReplaced) {
  std::filesystem::create_directory("real");
  writeFileBytes("real/scores", contents.before);
  std::filesystem::create_symlink("real/scores", "VORKADEL.HS");
  FaultySystemCalls system;
  EXPECT_EQ(save(system), 0);
  // A rename onto the link's own name would put a plain file in its place, so the save has to work
  // on the target, real/scores. The listings show that no temporary file stays in either
  // directory.
  EXPECT_TRUE(std::filesystem::is_symlink("VORKADEL.HS"));
  EXPECT_EQ(fileBytes("real/scores"), contents.after);
  EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"VORKADEL.HS", "real"}));
  EXPECT_EQ(directoryEntries("real"), std::vector<std::string>{"scores"});
}

TEST_F(Replacement, AMissingFileIsCreatedAndSaved) {
  FaultySystemCalls system;
  EXPECT_EQ(save(system), 0);
  std::vector<std::uint8_t> expected = contents.after;
  expected.resize(114);
  EXPECT_EQ(fileBytes("VORKADEL.HS"), expected);
}

SaveCalls countSaveCalls(const std::vector<Call>& calls) {
  SaveCalls counted;
  counted.total = static_cast<int>(calls.size());
  for (int i = 0; i < counted.total; ++i) {
    // Counted from 1, as crashAtCallNumber takes it; 0 is left when there was no rename.
    if (calls[static_cast<std::size_t>(i)] == Call::Rename) counted.renameCall = i + 1;
  }
  return counted;
}

TEST_F(Replacement, ASaveStoppedDeadAtAnyCallLeavesTheOldOrTheNewFile) {
  writeFileBytes("VORKADEL.HS", contents.before);
  FaultySystemCalls counting;
  ASSERT_EQ(save(counting), 0);
  const SaveCalls calls = countSaveCalls(counting.calls());
  ASSERT_GT(calls.renameCall, 0);

  for (int crash = 1; crash <= calls.total; ++crash) {
    writeFileBytes("VORKADEL.HS", contents.before);
    FaultySystemCalls system;
    system.crashAtCallNumber(crash);
    save(system);
    const std::vector<std::uint8_t> left = fileBytes("VORKADEL.HS");
    // A stop at the rename comes before it takes effect, so the old content stays up to and
    // including that call. If the rename were call 9 of 11, stops 1 to 9 would leave the old file,
    // and 10 and 11 the new one.
    EXPECT_EQ(left, crash > calls.renameCall ? contents.after : contents.before)
        << "stopped at call " << crash << " of " << calls.total;
    // A crash may leave its temporary file; the next test's directory starts clean.
    for (const std::string& name : directoryEntries()) {
      if (name != "VORKADEL.HS") std::filesystem::remove(name);
    }
  }
}

TEST_F(Replacement, ASaveFailingAtAnyCallReportsItExactlyWhenTheOldFileStays) {
  writeFileBytes("VORKADEL.HS", contents.before);
  FaultySystemCalls counting;
  ASSERT_EQ(save(counting), 0);
  const int total = static_cast<int>(counting.calls().size());

  for (int failing = 1; failing <= total; ++failing) {
    writeFileBytes("VORKADEL.HS", contents.before);
    FaultySystemCalls system;
    system.failCallNumber(failing, EIO);
    const std::int16_t reported = save(system);
    const std::vector<std::uint8_t> left = fileBytes("VORKADEL.HS");
    const std::string where = "call " + std::to_string(failing) + " of " + std::to_string(total);
    // A failing call may go unreported only if the new content is in place; a reported error
    // promises that the old content is untouched.
    if (reported == 0) {
      EXPECT_EQ(left, contents.after) << where;
    } else {
      EXPECT_EQ(left, contents.before) << where;
    }
    // Unlike a crash, a failing call leaves the process able to clean up, so no temporary file may
    // remain.
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"VORKADEL.HS"}) << where;
  }
}

TEST_F(Replacement, NothingWrittenReplacesNothing) {
  writeFileBytes("VORKADEL.HS", contents.before);
  FaultySystemCalls system;
  Files files(errors, system);
  files.openRandom(1, "VORKADEL.HS", RECORD_BYTES, WriteMode::ReplaceOnClose);
  // Nothing but a read happens here, so the close has nothing to replace.
  files.readRecord(1, 1);
  files.closeFile(1);
  EXPECT_EQ(caught, 0);
  EXPECT_EQ(std::count(system.calls().begin(), system.calls().end(), Call::Rename), 0);
}

TEST_F(Replacement, AFileLeftOpenAtTeardownKeepsItsOldContent) {
  writeFileBytes("VORKADEL.HS", contents.before);
  {
    // The block destroys files without a closeFile; the pending write is then dropped, not saved.
    Files files(errors);
    files.openRandom(1, "VORKADEL.HS", RECORD_BYTES, WriteMode::ReplaceOnClose);
    files.writeRecord(1, 1);
  }
  EXPECT_EQ(fileBytes("VORKADEL.HS"), contents.before);
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"VORKADEL.HS"});
}

}  // namespace
}  // namespace vorkadel
