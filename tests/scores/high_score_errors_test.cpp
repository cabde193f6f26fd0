/*
 * Visits the high-score screen over a real file in a temporary folder while the system calls
 * beneath it fail. One test walks a list of faults and compares the error number, the box, the
 * own-score line and the file after the visit. Another removes the file while the name editor
 * waits. The last counts the system calls of one clean visit, then repeats that visit for each
 * call number, once stopped there and once failing there. The folder has to come first, then the
 * file, then the rig that runs the screen.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scores/high_score_screen.h"
#include "tests/scores/score_test_rig.h"
#include "tests/support/faulty_system_calls.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::MS;

// A relative name, so it means a file of the test's own only while a TemporaryFolder is alive.
const fs::path FILE_NAME = "VORKADEL.HS";

// A table that a total of 0 does not enter: the own-score line shows when it was read.
Bytes goodTable() {
  Bytes all;
  for (int i = 0; i < 6; ++i) {
    // P1 gets 60 and P6 gets 10, so the table is already in falling order and its last score is
    // above 0.
    all = test::concat({all, test::recordBytes("P" + std::to_string(i + 1), 60 - 10 * i)});
  }
  return all;
}

// Looks at the name itself and does not follow a link. A failed query gives 0, which shows up as a
// mismatch with the expected bits instead of an exception.
mode_t permissionsOf(const fs::path& path) {
  std::error_code failure;
  const fs::file_status status = fs::symlink_status(path, failure);
  return failure ? 0 : static_cast<mode_t>(status.permissions()) & 07777;
}

struct FaultCase {
  const char* what;
  // Runs before the faulty calls exist, so building the file uses up none of the counted calls.
  std::function<void()> prepare;                   // in the fresh directory
  std::function<void(FaultySystemCalls&)> inject;  // failures of the system calls
  std::int16_t reportedError;
  const std::string* messageLine;
  bool tableShown;                   // the load succeeded: the own-score line is on row 19
  std::function<void()> checkAfter;  // what must be unchanged
};

void expectGoodTableKept() {
  EXPECT_EQ(test::readBytes(FILE_NAME), goodTable());
}
void noInjection(FaultySystemCalls&) {}

std::vector<FaultCase> faultCases() {
  const auto goodFile = [] { test::writeBytes(FILE_NAME, goodTable()); };
  // The opens of a visit: the existence test's, the load's, then the save's.
  constexpr int SAVE_OPEN = 3;
  return {
      {"read-only marked file: the writes are refused",
       [=] {
         goodFile();
         fs::permissions(FILE_NAME, fs::perms(0444));
       },
       noInjection, error::PATH_FILE_ACCESS_ERROR, &test::BOX_DISK_ERROR, true,
       [] {
         expectGoodTableKept();
         EXPECT_EQ(permissionsOf(FILE_NAME), 0444u);
       }},
      {"read-only file system", goodFile,
       [](FaultySystemCalls& calls) { calls.failCall(Call::Open, SAVE_OPEN, EROFS); },
       error::PERMISSION_DENIED, &test::BOX_WRITE_PROTECTED, true, expectGoodTableKept},
      {"disk full: no room for the table", goodFile,
       [](FaultySystemCalls& calls) { calls.failCall(Call::Allocate, 1, ENOSPC); },
       error::DISK_FULL, &test::BOX_DISK_ERROR, true, expectGoodTableKept},
      {"a link to /dev/full: read as zeros, written in place, full",
       [] { fs::create_symlink("/dev/full", FILE_NAME); }, noInjection, error::DISK_FULL,
       &test::BOX_DISK_ERROR, true,
       [] {
         // A save that put a new file in the name's place would replace the link, so the link and
         // its target are both checked.
         EXPECT_TRUE(fs::is_symlink(FILE_NAME));
         EXPECT_EQ(fs::read_symlink(FILE_NAME), "/dev/full");
       }},
      {"a directory in the file's place", [] { fs::create_directory(FILE_NAME); }, noInjection,
       error::PATH_FILE_ACCESS_ERROR, &test::BOX_DISK_ERROR, false,
       [] { EXPECT_TRUE(fs::is_directory(FILE_NAME)); }},
      {"a dangling link: not found, and nothing is made",
       [] { fs::create_symlink("NOWHERE.HS", FILE_NAME); }, noInjection, error::FILE_NOT_FOUND,
       &test::BOX_NOT_FOUND, false,
       [] {
         // Opening a dangling link with permission to create would make its target, hence the look
         // for NOWHERE.HS.
         EXPECT_TRUE(fs::is_symlink(FILE_NAME));
         EXPECT_FALSE(fs::exists("NOWHERE.HS"));
       }},
      {"no read permission", goodFile,
       [](FaultySystemCalls& calls) { calls.failCall(Call::Open, 1, EACCES); },
       error::PATH_FILE_ACCESS_ERROR, &test::BOX_DISK_ERROR, false, expectGoodTableKept},
      {"the table cannot be read: no ranking, no save", goodFile,
       [](FaultySystemCalls& calls) { calls.failCall(Call::Pread, 1, EIO); },
       error::DEVICE_IO_ERROR, &test::BOX_DISK_ERROR, false, expectGoodTableKept},
      {"the load cannot open the file for records", goodFile,
       [](FaultySystemCalls& calls) { calls.failCall(Call::Open, 2, EIO); }, error::BAD_FILE_NUMBER,
       &test::BOX_DISK_ERROR, false, expectGoodTableKept},
  };
}

TEST(HighScoreErrors, EachFaultShowsItsBoxAndChangesNothingElse) {
  for (const FaultCase& c : faultCases()) {
    SCOPED_TRACE(c.what);
    test::TemporaryFolder directory;
    c.prepare();
    FaultySystemCalls calls;
    c.inject(calls);
    test::ScoreRig rig(calls);
    // With 0 no entry is made and no name is asked, so the visit needs no typed keys.
    rig.vars.round.totalScore = 0;
    rig.runScreen(1000 * MS);

    EXPECT_EQ(rig.vars.highScores.reportedDiskError, c.reportedError);
    EXPECT_EQ(rig.cells(14, 26, 29), *c.messageLine);
    EXPECT_EQ(rig.cells(19, 25, 6), c.tableShown ? " -.  U" : "      ");
    EXPECT_FALSE(rig.pc.errors.capturing());
    c.checkAfter();
  }
}

TEST(HighScoreErrors, FileThatVanishedBeforeTheSaveIsMadeAgain) {
  test::TemporaryFolder directory;
  test::writeBytes(FILE_NAME, {});
  test::ScoreRig rig;
  rig.vars.round.totalScore = 5;
  // At 500 ms the table has been loaded and the typing, which starts at 1000 ms, has not begun, so
  // the file is gone when the save opens it.
  rig.vm.scheduleAction(500 * MS, [] { fs::remove(FILE_NAME); });
  std::vector<PcKey> keys = test::keysFor("V");
  keys.push_back(PcKey::plain(13));
  const std::int64_t typedEnd_ns = rig.typeKeys(1000 * MS, keys);
  rig.runScreen(typedEnd_ns + 1000 * MS);
  EXPECT_EQ(rig.vars.highScores.reportedDiskError, 0);
  // One record of 19 bytes and 95 zeros make the 114 bytes of six records.
  EXPECT_EQ(test::readBytes(FILE_NAME), test::concat({test::recordBytes("V", 5), Bytes(95, 0)}));
}

// A save stopped dead at any system call, or failing at any one, leaves the old table or the
// new one in the file, never a mix.
TEST(HighScoreErrors, SaveStoppedAtAnyCallLeavesTheOldOrTheNewTable) {
  // The tail lies behind the six records, so a save that drops what follows the table is noticed.
  const Bytes oldFile = test::concat({goodTable(), test::bytesOf("tail")});
  Bytes newFile = oldFile;
  const Bytes newEntry = test::recordBytes("NEW", 70);
  std::copy(newEntry.begin(), newEntry.end(), newFile.begin());
  // The old entries move down one place.
  const Bytes table = goodTable();
  // Five records of 19 bytes, P1 to P5, go to offset 19 and end at 114. P6 with 10 points drops
  // out and the tail stays where it was.
  std::copy(table.begin(), table.begin() + 5 * 19, newFile.begin() + 19);

  const auto runVisit = [&](FaultySystemCalls& calls) {
    test::ScoreRig rig(calls);
    rig.vars.round.totalScore = 70;
    std::vector<PcKey> keys = test::keysFor("NEW");
    keys.push_back(PcKey::plain(13));
    rig.runScreen(rig.typeKeys(1000 * MS, keys) + 1000 * MS);
    return rig.vars.highScores.reportedDiskError;
  };

  int callsOfAVisit = 0;
  {
    test::TemporaryFolder directory;
    test::writeBytes(FILE_NAME, oldFile);
    FaultySystemCalls calls;
    // The count taken below means something only if the undisturbed visit saves, so a failure here
    // ends the test.
    ASSERT_EQ(runVisit(calls), 0);
    ASSERT_EQ(test::readBytes(FILE_NAME), newFile);
    callsOfAVisit = static_cast<int>(calls.calls().size());
  }
  for (int call = 1; call <= callsOfAVisit; ++call) {
    for (bool crash : {true, false}) {
      SCOPED_TRACE((crash ? "stopped dead at call " : "failing call ") + std::to_string(call));
      test::TemporaryFolder directory;
      test::writeBytes(FILE_NAME, oldFile);
      FaultySystemCalls calls;
      if (crash) {
        calls.crashAtCallNumber(call);
      } else {
        calls.failCallNumber(call, ENOSPC);
      }
      const std::int16_t reported = runVisit(calls);
      const std::optional<Bytes> after = test::readBytes(FILE_NAME);
      // A missing file reads as no value, equals neither table and fails here too.
      EXPECT_TRUE(after == oldFile || after == newFile);
      // A visit that reports nothing has saved the new table.
      if (reported == 0) {
        EXPECT_EQ(after, newFile);
      }
    }
  }
}

}  // namespace
}  // namespace vorkadel
