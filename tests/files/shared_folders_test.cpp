// The save in every kind of folder a player may have, played as the users who would play there
// (the tests run as root and give each save a child process of its own), stopped dead at each
// of its system calls and failing at each: the file is left with the old table or the new one,
// and the file itself, its links and the folder are as they were.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/core/errors.h"
#include "platform/files/files.h"
#include "tests/support/faulty_system_calls.h"
#include "tests/files/player_process.h"
#include "tests/files/save_outcome.h"
#include "tests/files/six_record_save.h"
#include "tests/files/temporary_directory.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;

constexpr gid_t SHARED_GROUP = 4210;
const Player ROOT{"root", 0, 0, {}};
const Player PLAYER{"player", 4201, 4201, {}};
constexpr uid_t OTHER_USER = 4202;
const Player MEMBER_A{"member A", 4203, 4203, {SHARED_GROUP}};
const Player MEMBER_B{"member B", 4204, 4204, {SHARED_GROUP}};

enum class Mounts { None, FileBoundIntoPlace, ReadOnlyFolder };

// A folder as a player finds it. `prepare` runs as root in the empty folder `game`, the
// current directory; the game opens game/VORKADEL.HS.
struct FolderSetup {
  std::string name;
  std::vector<Player> players;  // who save, in turn
  std::function<void()> prepare;
  std::optional<std::string> tableFile;  // where the table's bytes land; none for a device
  Mounts mounts = Mounts::None;
  std::int16_t cleanResult = 0;  // what a save without faults reports
};

void PrintTo(const FolderSetup& setup, std::ostream* out) {
  *out << setup.name;
}

void makeFile(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
  writeFileBytes(path, {});
  EXPECT_EQ(::chown(path.c_str(), owner, group), 0) << path;
  EXPECT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

void setFolder(uid_t owner, gid_t group, mode_t mode) {
  EXPECT_EQ(::chown(".", owner, group), 0);
  EXPECT_EQ(::chmod(".", mode), 0);
}

std::vector<FolderSetup> folderSetups() {
  return {
      {"OrdinaryFolderOfRoot", {ROOT}, [] { makeFile("VORKADEL.HS", 0, 0, 0644); }, "VORKADEL.HS"},
      {"OrdinaryFolderOfThePlayer",
       {PLAYER},
       [] {
         setFolder(PLAYER.uid, PLAYER.gid, 0755);
         makeFile("VORKADEL.HS", PLAYER.uid, PLAYER.gid, 0644);
       },
       "VORKADEL.HS"},
      {"FolderThatTakesNoNewFile",
       {PLAYER},
       [] {
         makeFile("VORKADEL.HS", 0, 0, 0666);
         setFolder(0, 0, 0555);
       },
       "VORKADEL.HS"},
      {"StickyFolderWithAnotherUsersFile",
       {PLAYER},
       [] {
         setFolder(0, 0, 01777);
         makeFile("VORKADEL.HS", OTHER_USER, OTHER_USER, 0666);
       },
       "VORKADEL.HS"},
      {"GroupFolderSavedByTwoMembersInTurn",
       {MEMBER_A, MEMBER_B, MEMBER_A},
       [] {
         setFolder(0, SHARED_GROUP, 02775);
         makeFile("VORKADEL.HS", MEMBER_A.uid, SHARED_GROUP, 0664);
       },
       "VORKADEL.HS"},
      {"FileBindMountedIntoPlace",
       {ROOT},
       [] {
         makeFile("VORKADEL.HS", 0, 0, 0644);
         fs::create_directory("volume");
         makeFile("volume/scores", 0, 0, 0640);
       },
       "volume/scores",
       Mounts::FileBoundIntoPlace},
      {"HardLinkedFile",
       {ROOT},
       [] {
         makeFile("VORKADEL.HS", 0, 0, 0644);
         fs::create_hard_link("VORKADEL.HS", "SECOND.HS");
       },
       "SECOND.HS"},
      {"SymlinkChain",
       {ROOT},
       [] {
         fs::create_directory("data");
         makeFile("data/scores", 0, 0, 0600);
         fs::create_symlink("data/scores", "LINK.HS");
         fs::create_symlink("LINK.HS", "VORKADEL.HS");
       },
       "data/scores"},
      {"LinkToDevFull",
       {ROOT},
       [] { fs::create_symlink("/dev/full", "VORKADEL.HS"); },
       std::nullopt,
       Mounts::None,
       error::DISK_FULL},
      {"FileWithoutAnyWriteBit",
       {ROOT},
       [] { makeFile("VORKADEL.HS", 0, 0, 0444); },
       "VORKADEL.HS",
       Mounts::None,
       error::PATH_FILE_ACCESS_ERROR},
      {"ReadOnlyFileSystem",
       {ROOT},
       [] { makeFile("VORKADEL.HS", 0, 0, 0644); },
       "VORKADEL.HS",
       Mounts::ReadOnlyFolder,
       error::PERMISSION_DENIED},
  };
}

bool mountFor(Mounts mounts, const fs::path& game) {
  const std::string folder = game.string();
  const std::string file = (game / "VORKADEL.HS").string();
  switch (mounts) {
    case Mounts::None:
      return true;
    case Mounts::FileBoundIntoPlace:
      return ::mount((game / "volume/scores").c_str(), file.c_str(), nullptr, MS_BIND, nullptr) ==
             0;
    case Mounts::ReadOnlyFolder:
      return ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
             ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
                 0;
  }
  return false;
}

// Each entry below the folder as lstat sees it, and where each link points: everything about
// the files but their bytes.
std::vector<std::string> identities(const fs::path& folder) {
  std::vector<std::string> lines;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat status {};
    ::lstat(entry.path().c_str(), &status);
    std::ostringstream line;
    line << fs::relative(entry.path(), folder).string() << " inode " << status.st_ino << " owner "
         << status.st_uid << ':' << status.st_gid << " mode " << std::oct << status.st_mode
         << std::dec << " links " << status.st_nlink;
    if (entry.is_symlink()) line << " -> " << fs::read_symlink(entry.path()).string();
    lines.push_back(line.str());
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Writes the bytes into the file itself, so that it stays the same file.
void overwrite(const fs::path& path, const Bytes& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  ASSERT_GE(fd, 0) << path;
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// How a run of the save is disturbed.
struct Fault {
  enum class Kind { None, StopDead, Fail } kind = Kind::None;
  int call = 0;
  int errnoValue = 0;

  std::string text() const {
    if (kind == Kind::None) return "no fault";
    if (kind == Kind::StopDead) return "stopped dead at call " + std::to_string(call);
    return "call " + std::to_string(call) + " failing with errno " + std::to_string(errnoValue);
  }
};

SaveReport saveWithFault(const fs::path& game, const Fault& fault, std::uint8_t firstByte) {
  FaultySystemCalls calls;
  if (fault.kind == Fault::Kind::StopDead) calls.exitAtCallNumber(fault.call, KILLED_STATUS);
  if (fault.kind == Fault::Kind::Fail) calls.failCallNumber(fault.call, fault.errnoValue);
  SaveReport report;
  if (::chdir(game.c_str()) != 0) return {-1, 0, 0};
  Errors errors;
  errors.captureInto(report.reported);
  Files files(errors, calls);
  saveSixRecords(files, "VORKADEL.HS", WriteMode::WholeOnClose, firstByte);
  report.calls = static_cast<int>(calls.calls().size());
  const auto write = std::find(calls.calls().begin(), calls.calls().end(), Call::Pwrite);
  if (write != calls.calls().end())
    report.writeCall = static_cast<int>(write - calls.calls().begin()) + 1;
  return report;
}

class SharedFolders : public InTemporaryDirectory,
                      public ::testing::WithParamInterface<FolderSetup> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to save as other users and to mount";
    InTemporaryDirectory::SetUp();
    // The players must reach the folder through the temporary one.
    ::chmod(".", 0711);
    game_ = fs::current_path() / "game";
    fs::create_directory(game_);
    fs::current_path(game_);
    GetParam().prepare();
    fs::current_path(game_.parent_path());
  }

  // One save as the player; the checks that hold for every run.
  ChildOutcome run(const Player& player, const Fault& fault, const Bytes& before,
                   std::uint8_t firstByte) {
    const FolderSetup& setup = GetParam();
    if (setup.tableFile) overwrite(game_ / *setup.tableFile, before);
    const std::vector<std::string> identity = identities(game_);
    const Mounts mounts = setup.mounts;
    const fs::path game = game_;
    const ChildOutcome outcome = runAsPlayer(
        player,
        mounts == Mounts::None ? std::function<bool()>() : [=] { return mountFor(mounts, game); },
        [&] { return saveWithFault(game, fault, firstByte); });
    EXPECT_EQ(identities(game_), identity) << player.name << ", " << fault.text();
    return outcome;
  }

  TableLeft tableNow(const Bytes& before, std::uint8_t firstByte) const {
    return tableLeft(before, savedTable(firstByte),
                     fileBytes((game_ / *GetParam().tableFile).string()));
  }

  void faultsAtEveryCall(const Player& player, const SaveReport& clean, const Bytes& before,
                         std::uint8_t firstByte);

  fs::path game_;
};

// A save stopped at a call before its write, or failing there, leaves the old table; after
// it, the new one. A failing call is always reported.
void SharedFolders::faultsAtEveryCall(const Player& player, const SaveReport& clean,
                                      const Bytes& before, std::uint8_t firstByte) {
  const FolderSetup& setup = GetParam();
  for (int call = 1; call <= clean.calls; ++call) {
    const bool written = setup.cleanResult == 0 && clean.writeCall != 0 && call > clean.writeCall;
    for (const Fault& fault :
         {Fault{Fault::Kind::StopDead, call, 0}, Fault{Fault::Kind::Fail, call, EIO},
          Fault{Fault::Kind::Fail, call, ENOSPC}}) {
      const ChildOutcome outcome = run(player, fault, before, firstByte);
      const bool stopped = fault.kind == Fault::Kind::StopDead;
      EXPECT_EQ(outcome.end, stopped ? ChildEnd::Killed : ChildEnd::Reported) << fault.text();
      if (!stopped) {
        EXPECT_NE(outcome.report.reported, 0) << fault.text();
      }
      if (setup.tableFile) {
        EXPECT_EQ(tableNow(before, firstByte), written ? TableLeft::New : TableLeft::Old)
            << fault.text();
      }
    }
  }
}

TEST_P(SharedFolders, EverySaveLeavesTheOldOrTheNewTableInTheSameFile) {
  const FolderSetup& setup = GetParam();
  std::uint8_t firstByte = 0x41;
  for (const std::size_t oldSize : {std::size_t{0}, std::size_t{150}}) {
    const Bytes before = countingBytes(oldSize, 1);
    for (const Player& player : setup.players) {
      SCOPED_TRACE(player.name + ", old file of " + std::to_string(oldSize) + " bytes");
      firstByte = static_cast<std::uint8_t>(firstByte + 6);
      const ChildOutcome clean = run(player, {}, before, firstByte);
      if (clean.end == ChildEnd::NoMountNamespace) GTEST_SKIP() << "no private mount namespace";
      ASSERT_EQ(clean.end, ChildEnd::Reported);
      EXPECT_EQ(clean.report.reported, setup.cleanResult);
      if (setup.tableFile) {
        EXPECT_EQ(tableNow(before, firstByte),
                  setup.cleanResult == 0 ? TableLeft::New : TableLeft::Old);
      }
      faultsAtEveryCall(player, clean.report, before, firstByte);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Save, SharedFolders, ::testing::ValuesIn(folderSetups()),
                         [](const ::testing::TestParamInfo<FolderSetup>& row) {
                           return row.param.name;
                         });

}  // namespace
}  // namespace vorkadel
