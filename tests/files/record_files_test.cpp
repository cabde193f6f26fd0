/*
 * Drives Files on real files in a temporary directory, checking the bytes on disk and the error
 * number the calls leave. The usual path is to open a file under a number, fill or read the record
 * buffer of that number, write or read a record counted from 1, and close. RECORD_BYTES is 19
 * here, so record n starts at byte (n - 1) * 19. A captured error stays in caught until a test
 * clears it; a later close that succeeds does not reset it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <limits>
#include <string>

#include "platform/core/errors.h"
#include "platform/files/files.h"
#include "tests/files/six_record_save.h"
#include "tests/files/temporary_directory.h"

namespace vorkadel {
namespace {

class RecordFiles : public InTemporaryDirectory {
 protected:
  void SetUp() override {
    InTemporaryDirectory::SetUp();
    errors.captureInto(caught);
  }

  std::vector<std::uint8_t> buffer() {
    const std::span<std::uint8_t> bytes = files.recordBuffer(1);
    return {bytes.begin(), bytes.end()};
  }

  std::int16_t caught = 0;
  Errors errors;
  Files files{errors};
};

TEST_F(RecordFiles, ShortReadAtTheEndCompletesWithZeroBytes) {
  const std::vector<std::uint8_t> content = countingBytes(50, 1);
  writeFileBytes("VORKADEL.HS", content);
  files.openRandom(1, "VORKADEL.HS", RECORD_BYTES);
  const std::span<std::uint8_t> held = files.recordBuffer(1);
  files.readRecord(1, 3);
  // Record 3 starts at byte 38 of 50, so 12 bytes come from the file and 7 are zeros. Record 4
  // would start at 57, past the end, and reads as 19 zeros without an error.
  std::vector<std::uint8_t> expected(content.begin() + 38, content.end());
  expected.resize(RECORD_BYTES, 0);
  EXPECT_EQ(std::vector<std::uint8_t>(held.begin(), held.end()), expected);
  files.readRecord(1, 4);
  EXPECT_EQ(buffer(), std::vector<std::uint8_t>(RECORD_BYTES, 0));
  EXPECT_EQ(caught, 0);
}

TEST_F(RecordFiles, WritingRecordSixOfAnEmptyFileGrowsItWithZeroRecords) {
  writeFileBytes("VORKADEL.HS", {});
  files.openRandom(1, "VORKADEL.HS", RECORD_BYTES);
  std::fill(files.recordBuffer(1).begin(), files.recordBuffer(1).end(), 0xAB);
  files.writeRecord(1, 6);
  files.closeFile(1);
  const std::vector<std::uint8_t> bytes = fileBytes("VORKADEL.HS");
  // Six records of 19 bytes make 114; the first five, 95 bytes, were never written and must be
  // zero.
  ASSERT_EQ(bytes.size(), 114u);
  EXPECT_TRUE(
      std::all_of(bytes.begin(), bytes.begin() + 95, [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(
      std::all_of(bytes.begin() + 95, bytes.end(), [](std::uint8_t b) { return b == 0xAB; }));

  files.openRandom(1, "VORKADEL.HS", RECORD_BYTES);
  for (std::int32_t record = 1; record <= 5; ++record) {
    files.readRecord(1, record);
    EXPECT_EQ(buffer(), std::vector<std::uint8_t>(RECORD_BYTES, 0)) << "record " << record;
  }
  EXPECT_EQ(caught, 0);
}

TEST_F(RecordFiles, WritingNeverShortensTheFile) {
  writeFileBytes("VORKADEL.HS", countingBytes(150));
  files.openRandom(1, "VORKADEL.HS", RECORD_BYTES);
  std::fill(files.recordBuffer(1).begin(), files.recordBuffer(1).end(), 0xEE);
  files.writeRecord(1, 2);
  files.closeFile(1);
  std::vector<std::uint8_t> expected = countingBytes(150);
  // Record 2 covers bytes 19 to 37; the rest of the 150 bytes, including the part after the last
  // whole record, stays.
  std::fill(expected.begin() + 19, expected.begin() + 38, 0xEE);
  EXPECT_EQ(fileBytes("VORKADEL.HS"), expected);
}

TEST_F(RecordFiles, OpenRandomCreatesAMissingFileEmpty) {
  files.openRandom(1, "NEW.HS", RECORD_BYTES);
  files.closeFile(1);
  EXPECT_EQ(caught, 0);
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"NEW.HS"});
  EXPECT_EQ(std::filesystem::file_size("NEW.HS"), 0u);
}

TEST_F(RecordFiles, BadRecordNumbersAreRefusedAndLeaveTheBuffer) {
  writeFileBytes("VORKADEL.HS", countingBytes(40, 1));
  files.openRandom(1, "VORKADEL.HS", RECORD_BYTES);
  files.readRecord(1, 1);
  const std::vector<std::uint8_t> before = buffer();
  // Records count from 1. The smallest 32-bit value is the case where computing record - 1 would
  // overflow.
  for (const std::int32_t record : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    for (const bool write : {false, true}) {
      caught = 0;
      write ? files.writeRecord(1, record) : files.readRecord(1, record);
      EXPECT_EQ(caught, error::BAD_RECORD_NUMBER) << "record " << record << " write " << write;
    }
  }
  files.closeFile(1);
  EXPECT_EQ(before, std::vector<std::uint8_t>(countingBytes(19, 1)));
  EXPECT_EQ(fileBytes("VORKADEL.HS"), countingBytes(40, 1));
}

TEST_F(RecordFiles, ClosingAnUnopenedNumberDoesNothing) {
  files.closeFile(1);
  files.closeFile(0);
  files.closeFile(-7);
  EXPECT_EQ(caught, 0);
}

TEST_F(RecordFiles, FailedExistenceTestLeavesNothingOpenAndItsNumberStands) {
  files.openForInput(1, "VORKADEL.HS");
  EXPECT_EQ(caught, error::FILE_NOT_FOUND);
  // The failed open took no number, so this close does nothing and must leave the earlier error
  // standing.
  files.closeFile(1);
  EXPECT_EQ(caught, error::FILE_NOT_FOUND);
  EXPECT_TRUE(files.recordBuffer(1).empty());
  caught = 0;
  files.readRecord(1, 1);
  EXPECT_EQ(caught, error::BAD_FILE_NUMBER);
  EXPECT_TRUE(directoryEntries().empty());
}

TEST_F(RecordFiles, ExistenceTestOfAPresentFileSucceeds) {
  writeFileBytes("VORKADEL.HS", {});
  files.openForInput(1, "VORKADEL.HS");
  files.closeFile(1);
  EXPECT_EQ(caught, 0);
}

TEST_F(RecordFiles, RecordOperationsCheckTheNumberAndTheMode) {
  writeFileBytes("INPUT.TXT", {});
  // Number 2 is open, but for input, so record calls on it fail for the mode; the other numbers
  // are not open at all.
  files.openForInput(2, "INPUT.TXT");
  struct Case {
    std::int16_t fileNumber;
    std::int16_t expected;
  };
  for (const Case& c : {Case{1, error::BAD_FILE_NUMBER}, Case{0, error::BAD_FILE_NUMBER},
                        Case{-1, error::BAD_FILE_NUMBER}, Case{2, error::BAD_FILE_MODE}}) {
    for (const bool write : {false, true}) {
      caught = 0;
      write ? files.writeRecord(c.fileNumber, 1) : files.readRecord(c.fileNumber, 1);
      EXPECT_EQ(caught, c.expected) << "file " << c.fileNumber << " write " << write;
    }
  }
  EXPECT_TRUE(files.recordBuffer(2).empty());
}

TEST_F(RecordFiles, OpeningRefusesBadArgumentsAndOpensNothing) {
  struct Case {
    const char* what;
    std::int16_t fileNumber;
    std::string name;
    std::int16_t recordLength;
    std::int16_t expected;
  };
  // 256 is refused while another test opens 255, which puts the valid numbers at 1 to 255. The
  // name of 5000 characters exceeds the Linux path limit of 4096 bytes.
  const Case cases[] = {
      {"number 0", 0, "A.HS", 19, error::BAD_FILE_NUMBER},
      {"number -1", -1, "A.HS", 19, error::BAD_FILE_NUMBER},
      {"number 256", 256, "A.HS", 19, error::BAD_FILE_NUMBER},
      {"record length 0", 1, "A.HS", 0, error::ILLEGAL_FUNCTION_CALL},
      {"record length -19", 1, "A.HS", -19, error::ILLEGAL_FUNCTION_CALL},
      {"empty name", 1, "", 19, error::BAD_FILE_NAME},
      {"NUL in name", 1, std::string("A\0B", 3), 19, error::BAD_FILE_NAME},
      {"control character", 1, "A\x01.HS", 19, error::BAD_FILE_NAME},
      {"name too long", 1, std::string(5000, 'A'), 19, error::BAD_FILE_NAME},
  };
  for (const Case& c : cases) {
    caught = 0;
    files.openRandom(c.fileNumber, c.name, c.recordLength);
    EXPECT_EQ(caught, c.expected) << c.what;
    EXPECT_TRUE(files.recordBuffer(c.fileNumber).empty()) << c.what;
    // openForInput takes no record length, so the two rows that are bad only in that respect are
    // left out; there it would report the missing file instead.
    if (c.recordLength > 0) {
      caught = 0;
      files.openForInput(c.fileNumber, c.name);
      EXPECT_EQ(caught, c.expected) << c.what;
    }
  }
  EXPECT_TRUE(directoryEntries().empty());
}

TEST_F(RecordFiles, AnOpenNumberCannotBeOpenedAgain) {
  writeFileBytes("A.HS", countingBytes(19));
  writeFileBytes("B.HS", {});
  files.openRandom(1, "A.HS", RECORD_BYTES);
  // A refused open must not disturb number 1: further down it still reads A.HS in records of 19
  // bytes, not B.HS in records of 5.
  files.openRandom(1, "B.HS", 5);
  EXPECT_EQ(caught, error::FILE_ALREADY_OPEN);
  caught = 0;
  files.openForInput(1, "B.HS");
  EXPECT_EQ(caught, error::FILE_ALREADY_OPEN);
  files.readRecord(255, 1);
  // The failed read on 255 just before must not leave the number taken; the buffer of 5 bytes at
  // the end shows that this open worked.
  files.openRandom(255, "B.HS", 5);
  caught = 0;
  files.readRecord(1, 1);
  EXPECT_EQ(caught, 0);
  EXPECT_EQ(buffer(), countingBytes(19));
  EXPECT_EQ(files.recordBuffer(255).size(), 5u);
}

TEST_F(RecordFiles, WritesKeptUntilTheCloseReadBackBeforeIt) {
  writeFileBytes("VORKADEL.HS", countingBytes(60));
  files.openRandom(1, "VORKADEL.HS", RECORD_BYTES, WriteMode::WholeOnClose);
  std::fill(files.recordBuffer(1).begin(), files.recordBuffer(1).end(), 0x55);
  files.writeRecord(1, 2);
  // Clearing the buffer first means that 0x55 can come back only from the pending write. Record 1
  // was not written and still comes from the file.
  std::fill(files.recordBuffer(1).begin(), files.recordBuffer(1).end(), 0);
  files.readRecord(1, 2);
  EXPECT_EQ(buffer(), std::vector<std::uint8_t>(RECORD_BYTES, 0x55));
  files.readRecord(1, 1);
  EXPECT_EQ(buffer(), countingBytes(19));
  EXPECT_EQ(fileBytes("VORKADEL.HS"), countingBytes(60));
  files.closeFile(1);
  EXPECT_EQ(caught, 0);
}

TEST_F(RecordFiles, MarkedReadOnlyOpensButRefusesEveryWrite) {
  for (const WriteMode mode : {WriteMode::InPlace, WriteMode::WholeOnClose}) {
    // Root can open a 0444 file for writing on Linux, so under root the refusal must come from the
    // permission bits. The mode is set back at the end of the round so that the next one can write
    // the file again.
    writeFileBytes("VORKADEL.HS", countingBytes(114));
    ::chmod("VORKADEL.HS", 0444);
    caught = 0;
    files.openRandom(1, "VORKADEL.HS", RECORD_BYTES, mode);
    EXPECT_EQ(caught, 0);
    files.readRecord(1, 2);
    EXPECT_EQ(buffer(), countingBytes(19, 19));
    for (std::int32_t record = 1; record <= 6; ++record) {
      caught = 0;
      files.writeRecord(1, record);
      EXPECT_EQ(caught, error::PATH_FILE_ACCESS_ERROR) << "record " << record;
    }
    caught = 0;
    files.closeFile(1);
    EXPECT_EQ(caught, 0);
    EXPECT_EQ(fileBytes("VORKADEL.HS"), countingBytes(114));
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"VORKADEL.HS"});
    ::chmod("VORKADEL.HS", 0644);
  }
}

TEST_F(RecordFiles, DosNamesFindTheFileWhateverTheCase) {
  writeFileBytes("VORKADEL.HS", countingBytes(19));
  // On a file system that tells cases apart, an exact lookup would make this open create a second
  // file, which the directory listing at the end would show.
  files.openRandom(1, "vorkadel.hs", RECORD_BYTES);
  files.readRecord(1, 1);
  EXPECT_EQ(buffer(), countingBytes(19));
  files.closeFile(1);
  files.openForInput(1, "Vorkadel.Hs");
  files.closeFile(1);
  EXPECT_EQ(caught, 0);
  EXPECT_EQ(directoryEntries(), std::vector<std::string>{"VORKADEL.HS"});
}

TEST_F(RecordFiles, FailureWithoutACaptureEndsTheProgram) {
  // With no capture, a failure is thrown as UncaughtError instead of being stored.
  errors.releaseCapture();
  try {
    files.openForInput(1, "MISSING.HS");
    FAIL() << "no failure";
  } catch (const UncaughtError& failure) {
    EXPECT_EQ(failure.number(), error::FILE_NOT_FOUND);
  }
}

TEST_F(RecordFiles, CloseAllClosesEveryNumber) {
  writeFileBytes("A.HS", {});
  files.openRandom(1, "A.HS", 4);
  files.openRandom(9, "A.HS", 4);
  files.openForInput(3, "A.HS");
  files.closeAll();
  for (const std::int16_t number : std::array<std::int16_t, 3>{1, 3, 9}) {
    caught = 0;
    // Opening a number that is still open reports FILE_ALREADY_OPEN, so 0 shows that closeAll
    // released it.
    files.openForInput(number, "A.HS");
    EXPECT_EQ(caught, 0) << "file " << number;
  }
}

}  // namespace
}  // namespace vorkadel
