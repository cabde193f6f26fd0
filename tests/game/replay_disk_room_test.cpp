#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "app/main_loop.h"
#include "app/shot_watch.h"
#include "platform/replay/recorded_start.h"
#include "platform/replay/run_replay_file.h"
#include "tests/game/game_harness.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;

constexpr int NO_NAMESPACE_STATUS = 78;
constexpr std::size_t TABLE_BYTES = 6 * 19;

// The body's text, written in a forked child that has a mount namespace of its own, and the
// child's status (NO_NAMESPACE_STATUS where the system gives none).
std::pair<int, std::string> inChildWithOwnMounts(const std::function<std::string()>& body) {
  int pipeFds[2] = {-1, -1};
  if (::pipe(pipeFds) != 0) return {-1, "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      ::_exit(NO_NAMESPACE_STATUS);
    }
    const std::string text = body();
    const bool sent = ::write(pipeFds[1], text.data(), text.size()) == ssize_t(text.size());
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeFds[0]);
  int status = -1;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// The folder on a small disk of its own that has one page free beyond an empty high-score
// file: far less than the run's replay, and than the room a recording leaves.
bool onNearlyFullDisk(const fs::path& folder) {
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") != 0) return false;
  fs::current_path(folder);
  std::ofstream("VORKADEL.HS").flush();
  const std::uintmax_t free = fs::space(".").available;
  std::ofstream("filler", std::ios::binary) << std::string(free - 4096, 'x');
  return fs::space(".").available == 4096;
}

// A whole game played with its replay in replays/: what the high-score file holds after it;
// whether the replay holds the whole start and what the player was told.
std::string playRecorded(bool& whole, std::ostringstream& told) {
  VirtualMachine vm;
  PlayerLog log;
  playAlong(vm, PlayerPlan{}, log);
  vm.setDeadline(secondsNs(600));
  std::ostringstream gameReport;
  {
    const std::unique_ptr<ReplayFileWriter> writer =
        openRunReplay({REPLAY_FOLDER, 100, {}}, "test", 0, told);
    std::optional<ReplayRecorder> recorder;
    if (writer) recorder.emplace(*writer);
    ShotWatch watch;
    runRecordedStart(
        vm, hostSystemCalls(), recorder ? &*recorder : nullptr, &watch,
        [](Pc& pc) { runVorkadel(pc); }, gameReport);
    whole = writer && writer->finishWhole();
  }
  std::ifstream table("VORKADEL.HS", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(table)), {});
}

TEST(ReplayDiskRoom, OnANearlyFullDiskTheHighScoreIsStoredAndThePlayerToldTheRecordingStopped) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to mount a small disk for the game folder";
  const TemporaryFolder folder;
  const fs::path game = folder.path();
  const auto [status, text] = inChildWithOwnMounts([&] {
    if (!onNearlyFullDisk(game)) return std::string("no small disk");
    bool whole = true;
    std::ostringstream told;
    const std::string table = playRecorded(whole, told);
    return std::to_string(table.size()) + ' ' + table.substr(0, 1) + (whole ? " whole" : "") +
           '\n' + told.str();
  });
  if (status == NO_NAMESPACE_STATUS) GTEST_SKIP() << "no private mount namespace";
  ASSERT_EQ(status, 0) << text;
  const std::string stored = text.substr(0, text.find('\n'));
  const std::string told = text.substr(text.find('\n') + 1);
  // A fresh start after the driver would not write on the stopped replay.
  EXPECT_EQ(stored, std::to_string(TABLE_BYTES) + " A")
      << "the table's size and first name, and whether the replay is whole";
  EXPECT_NE(told.find("stops here, as the disk of the game folder is nearly full; the game goes "
                      "on unrecorded\n"),
            std::string::npos)
      << told;
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

}  // namespace
}  // namespace vorkadel
