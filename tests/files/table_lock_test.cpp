// The table lock between games: a load never sees a save half-made, and a holder that is stopped
// delays another game by about the lock's wait, no more. These fork, so they run natively only.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iostream>

#include "platform/core/errors.h"
#include "platform/files/files.h"
#include "platform/files/system_calls.h"
#include "tests/files/save_outcome.h"
#include "tests/files/six_record_save.h"
#include "tests/files/temporary_directory.h"

namespace vorkadel {
namespace {

using Clock = std::chrono::steady_clock;

class TableLock : public InTemporaryDirectory {
 protected:
  void SetUp() override {
    InTemporaryDirectory::SetUp();
    errors.captureInto(caught);
    writeFileBytes("VORKADEL.HS", savedTable(0x10));
  }

  // The six records as one load reads them.
  Bytes load() {
    Files files(errors);
    files.openRandomTable(1, "VORKADEL.HS", RECORD_BYTES, 6);
    Bytes table;
    for (std::int32_t record = 1; record <= 6; ++record) {
      files.readRecord(1, record);
      table.insert(table.end(), files.recordBuffer(1).begin(), files.recordBuffer(1).end());
    }
    files.closeFile(1);
    return table;
  }

  std::int16_t caught = 0;
  Errors errors;
  SystemCalls& calls = hostSystemCalls();
};

int openTable() {
  return ::open("VORKADEL.HS", O_RDWR | O_CLOEXEC);
}

pid_t waitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST_F(TableLock, BelongsToTheOpenFileSharedForLoadsExclusiveForASave) {
  const int saving = openTable();
  const int loading = openTable();
  const int alsoLoading = openTable();
  const int first = calls.lockTable(saving, true, 0);
  if (first == -EINVAL) GTEST_SKIP() << "no open-file-description locks on this system";
  ASSERT_EQ(first, 0);
  EXPECT_EQ(calls.lockTable(loading, false, 0), -ETIMEDOUT);
  EXPECT_EQ(calls.lockTable(loading, false, 20), -ETIMEDOUT);
  ASSERT_EQ(calls.unlockTable(saving), 0);
  EXPECT_EQ(calls.lockTable(loading, false, 0), 0);
  EXPECT_EQ(calls.lockTable(alsoLoading, false, 0), 0);
  EXPECT_EQ(calls.lockTable(saving, true, 0), -ETIMEDOUT);
  // The lock lies beyond the table: the bytes themselves stay free for every handle.
  std::uint8_t byte = 0;
  EXPECT_EQ(::pread(saving, &byte, 1, 0), 1);
  for (const int fd : {saving, loading, alsoLoading}) ::close(fd);
}

// Another process saves two tables in turn as fast as it can while this one loads: every load
// reads one of the tables whole.
TEST_F(TableLock, ALoadNeverSeesRecordsOfTwoTables) {
  constexpr int SAVES = 400;
  const pid_t saver = ::fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    std::int16_t failed = 0;
    Errors childErrors;
    childErrors.captureInto(failed);
    Files files(childErrors);
    for (int i = 0; i < SAVES; ++i) {
      saveSixRecords(files, "VORKADEL.HS", WriteMode::WholeOnClose, i % 2 == 0 ? 0x30 : 0x60);
    }
    ::_exit(failed == 0 ? 0 : 1);
  }
  int loads = 0, mixed = 0, fromTheSaver = 0;
  int status = 0;
  while (::waitpid(saver, &status, WNOHANG) == 0) {
    const Bytes table = load();
    ++loads;
    if (table == savedTable(0x30) || table == savedTable(0x60)) {
      ++fromTheSaver;
    } else if (table != savedTable(0x10)) {
      ++mixed;
    }
  }
  std::cout << loads << " loads, " << fromTheSaver << " of the saver's tables\n";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(caught, 0);
  EXPECT_EQ(mixed, 0) << "of " << loads << " loads";
}

// A game stopped (SIGSTOP) while it holds the lock: a save and a load wait about the lock's
// wait and go on, the save storing its table.
TEST_F(TableLock, AStoppedHolderDelaysASaveAndALoadByAboutASecond) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int fd = openTable();
    const char locked = hostSystemCalls().lockTable(fd, true, 0) == 0 ? 'L' : 'N';
    if (::write(ready[1], &locked, 1) != 1) ::_exit(1);
    ::raise(SIGSTOP);
    ::_exit(0);
  }
  char locked = 0;
  ASSERT_EQ(::read(ready[0], &locked, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  if (locked != 'L') {
    ::kill(holder, SIGKILL);
    waitFor(holder);
    GTEST_SKIP() << "no open-file-description locks on this system";
  }

  const auto started = Clock::now();
  Files files(errors);
  saveSixRecords(files, "VORKADEL.HS", WriteMode::WholeOnClose, 0x30);
  const auto saved = Clock::now();
  const Bytes loaded = load();
  const auto ended = Clock::now();
  ::kill(holder, SIGKILL);
  waitFor(holder);

  const auto ms = [](Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  };
  std::cout << "save waited " << ms(saved - started) << " ms, load " << ms(ended - saved)
            << " ms\n";
  EXPECT_EQ(caught, 0);
  EXPECT_EQ(fileBytes("VORKADEL.HS"), savedTable(0x30));
  EXPECT_EQ(loaded, savedTable(0x30));
  // Generous: a loaded machine may take longer than the wait, but never forever.
  EXPECT_LT(ms(ended - started), 20'000);
}

}  // namespace
}  // namespace vorkadel
