#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/core/errors.h"
#include "platform/files/files.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/files/save_outcome.h"
#include "tests/files/six_record_save.h"
#include "tests/files/temporary_directory.h"

namespace vorkadel {
namespace {

constexpr std::uint8_t FIRST_BYTE = 0xC0;
// A fresh empty table, a file cut short inside record 3, and one with bytes beyond the table.
constexpr std::size_t OLD_FILE_SIZES[] = {0, 50, 150};

// The number of the one write in a clean save, and of its calls in all.
struct SaveCalls {
  int writeCall = 0;
  int total = 0;
};

SaveCalls countSaveCalls(const std::vector<Call>& calls) {
  SaveCalls counted;
  counted.total = static_cast<int>(calls.size());
  EXPECT_EQ(std::count(calls.begin(), calls.end(), Call::Pwrite), 1);
  const auto write = std::find(calls.begin(), calls.end(), Call::Pwrite);
  counted.writeCall = static_cast<int>(write - calls.begin()) + 1;
  return counted;
}

class WholeSave : public InTemporaryDirectory {
 protected:
  void SetUp() override {
    InTemporaryDirectory::SetUp();
    errors.captureInto(caught);
  }

  std::int16_t save(SystemCalls& system, const char* name = "VORKADEL.HS") {
    caught = 0;
    Files files(errors, system);
    saveSixRecords(files, name, WriteMode::WholeOnClose, FIRST_BYTE);
    return caught;
  }

  // The file's bytes after a save over `before`, as the fault left them.
  TableLeft saveOver(const Bytes& before, FaultySystemCalls& system) {
    writeFileBytes("VORKADEL.HS", before);
    save(system);
    return tableLeft(before, savedTable(FIRST_BYTE), fileBytes("VORKADEL.HS"));
  }

  // The calls of a save over `before` without a fault.
  SaveCalls cleanSaveCalls(const Bytes& before) {
    writeFileBytes("VORKADEL.HS", before);
    FaultySystemCalls counting;
    EXPECT_EQ(save(counting), 0);
    return countSaveCalls(counting.calls());
  }

  std::int16_t caught = 0;
  Errors errors;
};

Bytes newContent(const Bytes& before) {
  Bytes bytes = savedTable(FIRST_BYTE);
  if (before.size() > TABLE_BYTES) bytes.insert(bytes.end(), before.begin() + 114, before.end());
  return bytes;
}

TEST_F(WholeSave, TheFileItselfIsWrittenAndKeepsItsBytesBeyondTheTable) {
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{50}, std::size_t{150}, std::size_t{3 * 64 * 1024 + 7}}) {
    const Bytes before = countingBytes(size, 1);
    writeFileBytes("VORKADEL.HS", before);
    ::chmod("VORKADEL.HS", 0604);
    struct stat status {};
    ::stat("VORKADEL.HS", &status);
    FaultySystemCalls system;
    EXPECT_EQ(save(system), 0) << size << " bytes";
    EXPECT_EQ(fileBytes("VORKADEL.HS"), newContent(before)) << size << " bytes";
    struct stat after {};
    ::stat("VORKADEL.HS", &after);
    EXPECT_EQ(after.st_ino, status.st_ino);
    EXPECT_EQ(after.st_mode, status.st_mode);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"VORKADEL.HS"});
  }
}

TEST_F(WholeSave, ALinkStaysALinkAndItsTargetIsWritten) {
  std::filesystem::create_directory("real");
  const Bytes before = countingBytes(150, 1);
  writeFileBytes("real/scores", before);
  std::filesystem::create_symlink("real/scores", "VORKADEL.HS");
  FaultySystemCalls system;
  EXPECT_EQ(save(system), 0);
  EXPECT_TRUE(std::filesystem::is_symlink("VORKADEL.HS"));
  EXPECT_EQ(fileBytes("real/scores"), newContent(before));
  EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"VORKADEL.HS", "real"}));
  EXPECT_EQ(directoryEntries("real"), std::vector<std::string>{"scores"});
}

TEST_F(WholeSave, AMissingFileIsCreatedAndSaved) {
  FaultySystemCalls system;
  EXPECT_EQ(save(system), 0);
  EXPECT_EQ(fileBytes("VORKADEL.HS"), savedTable(FIRST_BYTE));
}

// The space is reserved before the one write, and the data synced after it.
TEST_F(WholeSave, TheTableGoesOutInOneWriteBetweenReservationAndSync) {
  writeFileBytes("VORKADEL.HS", {});
  FaultySystemCalls system;
  ASSERT_EQ(save(system), 0);
  const std::vector<Call> expected{Call::Open,   Call::Fstat,     Call::Allocate,
                                   Call::Pwrite, Call::Fdatasync, Call::Close};
  EXPECT_EQ(system.calls(), expected);
}

TEST_F(WholeSave, ASaveStoppedDeadAtAnyCallLeavesTheOldOrTheNewTable) {
  for (const std::size_t size : OLD_FILE_SIZES) {
    const Bytes before = countingBytes(size, 1);
    const SaveCalls calls = cleanSaveCalls(before);

    for (int crash = 1; crash <= calls.total; ++crash) {
      FaultySystemCalls system;
      system.crashAtCallNumber(crash);
      EXPECT_EQ(saveOver(before, system), crash > calls.writeCall ? TableLeft::New : TableLeft::Old)
          << size << " bytes, stopped at call " << crash << " of " << calls.total;
      EXPECT_EQ(directoryEntries(), std::vector<std::string>{"VORKADEL.HS"});
    }
  }
}

// Every failing call is reported; what the file holds depends only on whether the write went.
TEST_F(WholeSave, EveryFailingCallIsReportedAndLeavesTheOldOrTheNewTable) {
  for (const std::size_t size : OLD_FILE_SIZES) {
    const Bytes before = countingBytes(size, 1);
    const SaveCalls calls = cleanSaveCalls(before);

    for (int failing = 1; failing <= calls.total; ++failing) {
      for (const int errnoValue : {EIO, ENOSPC}) {
        FaultySystemCalls system;
        system.failCallNumber(failing, errnoValue);
        const TableLeft left = saveOver(before, system);
        const std::string where = std::to_string(size) + " bytes, call " + std::to_string(failing) +
                                  " failing with " + std::to_string(errnoValue);
        EXPECT_NE(caught, 0) << where;
        EXPECT_EQ(left, failing > calls.writeCall ? TableLeft::New : TableLeft::Old) << where;
      }
    }
  }
}

TEST_F(WholeSave, NothingWrittenWritesNothing) {
  writeFileBytes("VORKADEL.HS", countingBytes(150, 1));
  FaultySystemCalls system;
  Files files(errors, system);
  files.openRandom(1, "VORKADEL.HS", RECORD_BYTES, WriteMode::WholeOnClose);
  files.readRecord(1, 1);
  files.closeFile(1);
  EXPECT_EQ(caught, 0);
  const std::vector<Call> expected{Call::Open, Call::Fstat, Call::Pread, Call::Close};
  EXPECT_EQ(system.calls(), expected);
}

// Records that are not neighbours go out as one write each, in the order of the file.
TEST_F(WholeSave, RecordsApartGoOutOneRunAtATime) {
  writeFileBytes("VORKADEL.HS", countingBytes(20, 1));
  FaultySystemCalls system;
  Files files(errors, system);
  files.openRandom(1, "VORKADEL.HS", 2, WriteMode::WholeOnClose);
  for (const std::int32_t record : {5, 2, 1}) {
    std::fill(files.recordBuffer(1).begin(), files.recordBuffer(1).end(),
              static_cast<std::uint8_t>(0xE0 + record));
    files.writeRecord(1, record);
  }
  files.closeFile(1);
  EXPECT_EQ(caught, 0);
  Bytes expected = countingBytes(20, 1);
  std::fill_n(expected.begin(), 2, 0xE1);
  std::fill_n(expected.begin() + 2, 2, 0xE2);
  std::fill_n(expected.begin() + 8, 2, 0xE5);
  EXPECT_EQ(fileBytes("VORKADEL.HS"), expected);
  EXPECT_EQ(std::count(system.calls().begin(), system.calls().end(), Call::Pwrite), 2);
}

// Two games saving the same file at once, their records interleaved: whichever closes last
// leaves its whole table (the second's open waits out the first's table lock, then goes on). That the one write of each is not mixed with the other's is the
// kernel's promise for writes to a regular file.
TEST_F(WholeSave, TwoGamesSavingAtOnceLeaveOneWholeTable) {
  for (const bool firstClosesLast : {false, true}) {
    writeFileBytes("VORKADEL.HS", countingBytes(150, 1));
    Files first(errors);
    Files second(errors);
    first.openRandom(1, "VORKADEL.HS", RECORD_BYTES, WriteMode::WholeOnClose);
    second.openRandom(1, "VORKADEL.HS", RECORD_BYTES, WriteMode::WholeOnClose);
    for (std::int32_t record = 1; record <= 6; ++record) {
      for (const auto& [files, firstByte] : {std::pair{&first, 0x30}, std::pair{&second, 0x60}}) {
        std::fill(files->recordBuffer(1).begin(), files->recordBuffer(1).end(),
                  static_cast<std::uint8_t>(firstByte + record - 1));
        files->writeRecord(1, record);
      }
    }
    (firstClosesLast ? second : first).closeFile(1);
    (firstClosesLast ? first : second).closeFile(1);
    EXPECT_EQ(caught, 0);
    EXPECT_EQ(tableLeft(countingBytes(150, 1), savedTable(firstClosesLast ? 0x30 : 0x60),
                        fileBytes("VORKADEL.HS")),
              TableLeft::New);
  }
}

TEST_F(WholeSave, AFileLeftOpenAtTeardownKeepsItsOldContent) {
  writeFileBytes("VORKADEL.HS", countingBytes(150, 1));
  {
    Files files(errors);
    files.openRandom(1, "VORKADEL.HS", RECORD_BYTES, WriteMode::WholeOnClose);
    files.writeRecord(1, 1);
  }
  EXPECT_EQ(fileBytes("VORKADEL.HS"), countingBytes(150, 1));
}

}  // namespace
}  // namespace vorkadel
