#include "platform/host/driver_marker.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vorkadel {
namespace {

namespace fs = std::filesystem;

constexpr uid_t PLAYER = 4301;
constexpr uid_t OTHER_USER = 4302;
const std::string PRECIOUS = "the player's own file\n";

// What the player's processes saw: the driver resident at a start, the driver installed, then
// resident at the next start.
struct DriverRun {
  bool residentBefore = false;
  bool installed = false;
  bool residentAfter = false;

  bool operator==(const DriverRun&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DriverRun& run) {
  return out << "resident before " << run.residentBefore << ", installed " << run.installed
             << ", resident after " << run.residentAfter;
}

// A start, the driver and a fresh start, as the player with the runtime folder given.
DriverRun runDriverAsPlayer(const fs::path& runtime) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::unsetenv(DRIVER_FOLDER_VARIABLE);
    if (::setgroups(0, nullptr) != 0 || ::setgid(PLAYER) != 0 || ::setuid(PLAYER) != 0) {
      ::_exit(8);
    }
    const bool before = herculesDriverResident();
    const bool installed = installHerculesDriver(nullptr);
    const bool after = herculesDriverResident();
    ::_exit((before ? 1 : 0) | (installed ? 2 : 0) | (after ? 4 : 0));
  }
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 8) << "status " << status;
  const int bits = WEXITSTATUS(status);
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

void own(const fs::path& path, uid_t owner, mode_t mode) {
  EXPECT_EQ(::lchown(path.c_str(), owner, owner), 0) << path;
  if (!fs::is_symlink(path)) {
    EXPECT_EQ(::chmod(path.c_str(), mode), 0) << path;
  }
}

std::string contentOf(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folders the player's programs made for themselves in the runtime folder.
std::vector<fs::path> freshFolders(const fs::path& runtime) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(runtime)) {
    if (entry.path().filename().string().starts_with("vorkadel-")) found.push_back(entry.path());
  }
  return found;
}

// A folder in the marker folder's place, holding a link to the player's file as the marker.
void plantFolderWithLink(const fs::path& folder, const fs::path& precious, uid_t owner,
                         mode_t mode) {
  fs::create_directory(folder);
  fs::create_symlink(precious, folder / "hercules-driver");
  own(folder / "hercules-driver", owner, 0);
  own(folder, owner, mode);
}

struct PlantedCase {
  const char* what;
  std::function<void(const fs::path& folder, const fs::path& precious)> plant;
  DriverRun expected;
  bool inFreshFolder;  // the marker went to a fresh private folder
};

const DriverRun WORKS{false, true, true};

// Plants the case in a fresh runtime folder (open to all, as /tmp), runs the driver as the
// player and checks that the player's file is untouched and the marker where it belongs.
void expectTheMarkerWhereItBelongs(const PlantedCase& c) {
  std::string pattern = (fs::temp_directory_path() / "vorkadel-marker-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path runtime = pattern;
  const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removedAtEnd(
      &runtime, [](const fs::path* path) { fs::remove_all(*path); });
  own(runtime, 0, 01777);
  fs::create_directory(runtime / "home");
  own(runtime / "home", PLAYER, 0700);
  const fs::path precious = runtime / "home" / "precious";
  std::ofstream(precious) << PRECIOUS;
  own(precious, PLAYER, 0600);
  c.plant(runtime / "vorkadel", precious);

  EXPECT_EQ(runDriverAsPlayer(runtime), c.expected);
  EXPECT_EQ(contentOf(precious), PRECIOUS);
  const std::vector<fs::path> fresh = freshFolders(runtime);
  ASSERT_EQ(fresh.size(), c.inFreshFolder ? 1u : 0u);
  const fs::path markerFolder = c.inFreshFolder ? fresh.front() : runtime / "vorkadel";
  if (c.expected.installed) {
    struct stat status {};
    ASSERT_EQ(::lstat(markerFolder.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, PLAYER);
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(contentOf(markerFolder / "hercules-driver"), "resident\n");
  }
}

TEST(DriverMarker, APlantedFolderOrLinkNeverRedirectsTheMarker) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to plant as another user";
  const PlantedCase cases[] = {
      {"nothing there: the folder is made", [](const fs::path&, const fs::path&) {}, WORKS, false},
      {"another user's open folder holding a link to the player's file",
       [](const fs::path& folder, const fs::path& precious) {
         plantFolderWithLink(folder, precious, OTHER_USER, 0777);
       },
       WORKS, true},
      {"the player's folder, open to others, holding a link",
       [](const fs::path& folder, const fs::path& precious) {
         plantFolderWithLink(folder, precious, PLAYER, 0777);
       },
       WORKS, true},
      {"a link in the folder's place",
       [](const fs::path& folder, const fs::path& precious) {
         fs::create_symlink(precious.parent_path(), folder);
       },
       WORKS, true},
      {"a file in the folder's place",
       [](const fs::path& folder, const fs::path&) { std::ofstream(folder) << "x"; }, WORKS, true},
      {"a link in the marker's place in the player's own folder",
       [](const fs::path& folder, const fs::path& precious) {
         plantFolderWithLink(folder, precious, PLAYER, 0700);
       },
       {false, false, false},
       false},
  };
  for (const PlantedCase& c : cases) {
    SCOPED_TRACE(c.what);
    expectTheMarkerWhereItBelongs(c);
  }
}

}  // namespace
}  // namespace vorkadel
