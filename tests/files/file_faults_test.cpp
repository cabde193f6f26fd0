/*
 * Drives file opening, reading, writing and closing into failures and checks both the error number
 * and what is left on disk. Some failures are real, such as a directory in the file's place or a
 * full device; others come from a FaultySystemCalls object that is handed to Files and makes a
 * chosen system call fail. Error numbers land in one variable of the fixture, which tests clear
 * before a step they want to judge by itself. Rules that hold for both write modes are checked in
 * a loop over the two.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/core/errors.h"
#include "platform/files/files.h"
#include "tests/files/six_record_save.h"
#include "tests/files/temporary_directory.h"
#include "tests/support/faulty_system_calls.h"

namespace vorkadel {
namespace {

// Gives each test its own directory and a place where error numbers are caught. The Files objects
// are local to the tests, so they are gone before the errors and faults they refer to.
class FileFaults : public InTemporaryDirectory {
 protected:
  void SetUp() override {
    InTemporaryDirectory::SetUp();
    // With a capture in place an error is stored as a number and the test carries on, so it can
    // look at the state after the failure.
    errors.captureInto(caught);
  }

  // Opens, writes records 1 to 6 and closes; the last error number, 0 when none.
  std::int16_t save(Files& files, WriteMode mode, const char* name = "VORKADEL.HS") {
    caught = 0;
    saveSixRecords(files, name, mode, 0xA1);
    return caught;
  }

  // A call that succeeds does not reset this, so an old number stays until it is cleared.
  std::int16_t caught = 0;
  Errors errors;
  FaultySystemCalls faulty;
};

constexpr WriteMode BOTH_MODES[] = {WriteMode::InPlace, WriteMode::WholeOnClose};

TEST_F(FileFaults, ADeviceThroughALinkIsWrittenInPlaceAndFillsUp) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", "VORKADEL.HS");
  for (const WriteMode mode : BOTH_MODES) {
    Files files(errors);
    EXPECT_EQ(save(files, mode), error::DISK_FULL);
    EXPECT_TRUE(std::filesystem::is_symlink("VORKADEL.HS"));
    // The link is the only entry: saving whole must neither replace the link with a file nor leave
    // a helper file behind.
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"VORKADEL.HS"});
  }
}

TEST_F(FileFaults, ADirectoryInTheFilesPlaceIsRefused) {
  std::filesystem::create_directory("VORKADEL.HS");
  Files files(errors);
  files.openForInput(1, "VORKADEL.HS");
  EXPECT_EQ(caught, error::PATH_FILE_ACCESS_ERROR);
  for (const WriteMode mode : BOTH_MODES) {
    caught = 0;
    files.openRandom(1, "VORKADEL.HS", RECORD_BYTES, mode);
    EXPECT_EQ(caught, error::PATH_FILE_ACCESS_ERROR);
    // A refused open leaves file number 1 closed, which shows as an empty record buffer.
    EXPECT_TRUE(files.recordBuffer(1).empty());
  }
}

TEST_F(FileFaults, AMissingDirectoryIsPathNotFound) {
  Files files(errors);
  for (const char* name : {"NODIR/VORKADEL.HS", "NODIR\\VORKADEL.HS"}) {
    caught = 0;
    files.openForInput(1, name);
    EXPECT_EQ(caught, error::PATH_NOT_FOUND) << name;
    caught = 0;
    files.openRandom(1, name, RECORD_BYTES, WriteMode::WholeOnClose);
    EXPECT_EQ(caught, error::PATH_NOT_FOUND) << name;
  }
  // A plain file used as a directory gives the same error as a missing directory, and the failed
  // opens have created nothing beside it.
  writeFileBytes("PLAIN", {});
  files.openForInput(1, "PLAIN/VORKADEL.HS");
  EXPECT_EQ(caught, error::PATH_NOT_FOUND);
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"PLAIN"});
}

TEST_F(FileFaults, AReadOnlyFileSystemRefusesEveryWriteWith70) {
  for (const WriteMode mode : BOTH_MODES) {
    writeFileBytes("VORKADEL.HS", countingBytes(150));
    // Made anew for each mode so that the failure of the first open is armed again.
    FaultySystemCalls readOnlySystem;
    readOnlySystem.failCall(Call::Open, 1, EROFS);
    Files files(errors, readOnlySystem);
    caught = 0;
    files.openRandom(1, "VORKADEL.HS", RECORD_BYTES, mode);
    // The refused first open is not an error for the caller: the existing file can still be read,
    // and the refusal shows up only at each write.
    EXPECT_EQ(caught, 0);
    files.readRecord(1, 1);
    EXPECT_EQ(std::vector<std::uint8_t>(files.recordBuffer(1).begin(), files.recordBuffer(1).end()),
              countingBytes(19));
    for (std::int32_t record = 1; record <= 6; ++record) {
      // Cleared for each record, so that one refusal can't stand in for the next.
      caught = 0;
      files.writeRecord(1, record);
      EXPECT_EQ(caught, error::PERMISSION_DENIED) << "record " << record;
    }
    files.closeFile(1);
    // Closing after refused writes must leave all 150 old bytes in place.
    EXPECT_EQ(fileBytes("VORKADEL.HS"), countingBytes(150));
  }
}

TEST_F(FileFaults, CreatingOnAReadOnlyFileSystemIs70AndOpensNothing) {
  // With no existing file to fall back on, the refusal is reported at the open itself.
  faulty.failCall(Call::Open, 1, EROFS);
  Files files(errors, faulty);
  files.openRandom(1, "NEW.HS", RECORD_BYTES, WriteMode::WholeOnClose);
  EXPECT_EQ(caught, error::PERMISSION_DENIED);
  EXPECT_TRUE(files.recordBuffer(1).empty());
  EXPECT_TRUE(directoryEntries().empty());
}

TEST_F(FileFaults, RefusedReadWriteAccessFallsBackToWriteOnly) {
  writeFileBytes("VORKADEL.HS", countingBytes(150));
  // Only the first open is refused; the file is then opened for writing alone, so the open
  // succeeds and the later read fails.
  faulty.failCall(Call::Open, 1, EACCES);
  Files files(errors, faulty);
  files.openRandom(1, "VORKADEL.HS", RECORD_BYTES, WriteMode::WholeOnClose);
  EXPECT_EQ(caught, 0);
  files.readRecord(1, 1);
  EXPECT_EQ(caught, error::PATH_FILE_ACCESS_ERROR);
  EXPECT_EQ(files.recordBuffer(1)[0], 0);
  // Saving whole needs nothing read back, so a write-only file is saved whole too.
  caught = 0;
  std::fill(files.recordBuffer(1).begin(), files.recordBuffer(1).end(), 0x77);
  files.writeRecord(1, 2);
  files.closeFile(1);
  EXPECT_EQ(caught, 0);
  std::vector<std::uint8_t> expected = countingBytes(150);
  // Records count from 1 and are 19 bytes long, so record 2 covers bytes 19 to 37. The bytes
  // around it must survive although they could not be read.
  std::fill(expected.begin() + 19, expected.begin() + 38, 0x77);
  EXPECT_EQ(fileBytes("VORKADEL.HS"), expected);
}

TEST_F(FileFaults, InjectedDiskFullOrIoErrorBeforeTheWriteLeavesTheOldFile) {
  struct Case {
    Call kind;
    int occurrence;
    int errnoValue;
    std::int16_t expected;
  };
  // No space, an exceeded quota and a file grown too large all count as a full disk; an I/O error
  // keeps its own number.
  const Case cases[] = {
      {Call::Allocate, 1, ENOSPC, error::DISK_FULL},  {Call::Allocate, 1, EDQUOT, error::DISK_FULL},
      {Call::Allocate, 1, EFBIG, error::DISK_FULL},   {Call::Pwrite, 1, ENOSPC, error::DISK_FULL},
      {Call::Pwrite, 1, EIO, error::DEVICE_IO_ERROR},
  };
  for (const Case& c : cases) {
    writeFileBytes("VORKADEL.HS", countingBytes(150));
    FaultySystemCalls system;
    system.failCall(c.kind, c.occurrence, c.errnoValue);
    Files files(errors, system);
    EXPECT_EQ(save(files, WriteMode::WholeOnClose), c.expected)
        << "call kind " << static_cast<int>(c.kind) << " #" << c.occurrence;
    // Six records would cover the first 114 of the 150 bytes, so a save that had begun to write
    // would show here.
    EXPECT_EQ(fileBytes("VORKADEL.HS"), countingBytes(150));
  }
}

// The write went out, but the disk did not confirm it: the box says so.
TEST_F(FileFaults, AFailedSyncIsReported) {
  writeFileBytes("VORKADEL.HS", countingBytes(150));
  faulty.failCall(Call::Fdatasync, 1, EIO);
  Files files(errors, faulty);
  EXPECT_EQ(save(files, WriteMode::WholeOnClose), error::DEVICE_IO_ERROR);
}

TEST_F(FileFaults, InPlaceWritesGoOnAfterPartialWritesAndStopWhenNothingIsTaken) {
  writeFileBytes("VORKADEL.HS", {});
  // Takes at most 4 bytes per write, so a record of 19 bytes needs five: four of 4 and one of 3.
  faulty.capWriteBytes(4);
  {
    Files files(errors, faulty);
    EXPECT_EQ(save(files, WriteMode::InPlace), 0);
  }
  std::vector<std::uint8_t> expected;
  // Record n is filled with 0xA0 + n, as the save starts at 0xA1 for record 1.
  for (int record = 1; record <= 6; ++record)
    expected.insert(expected.end(), 19, static_cast<std::uint8_t>(0xA0 + record));
  EXPECT_EQ(fileBytes("VORKADEL.HS"), expected);

  // A write that takes nothing must end as a full disk; trying again for the rest would never
  // finish.
  faulty.capWriteBytes(0);
  Files files(errors, faulty);
  files.openRandom(1, "VORKADEL.HS", RECORD_BYTES);
  files.writeRecord(1, 7);
  EXPECT_EQ(caught, error::DISK_FULL);
}

TEST_F(FileFaults, AFailedReadLeavesTheBufferAsItWas) {
  writeFileBytes("VORKADEL.HS", countingBytes(38));
  // The first record is read normally and the second read fails, so the buffer must still hold the
  // first 19 bytes.
  faulty.failCall(Call::Pread, 2, EIO);
  Files files(errors, faulty);
  files.openRandom(1, "VORKADEL.HS", RECORD_BYTES);
  files.readRecord(1, 1);
  files.readRecord(1, 2);
  EXPECT_EQ(caught, error::DEVICE_IO_ERROR);
  EXPECT_EQ(std::vector<std::uint8_t>(files.recordBuffer(1).begin(), files.recordBuffer(1).end()),
            countingBytes(19));
}

TEST_F(FileFaults, AVanishedFileIsCreatedThroughADanglingLink) {
  // The link points to a file that does not exist yet. Saving has to create that target and leave
  // the link in place.
  std::filesystem::create_symlink("GONE.HS", "VORKADEL.HS");
  Files files(errors);
  EXPECT_EQ(save(files, WriteMode::WholeOnClose), 0);
  EXPECT_TRUE(std::filesystem::is_symlink("VORKADEL.HS"));
  // Six records of 19 bytes make 114.
  EXPECT_EQ(fileBytes("GONE.HS").size(), 114u);
}

}  // namespace
}  // namespace vorkadel
