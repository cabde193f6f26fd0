#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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

// The body's text, written in a forked child (with a mount namespace of its own when asked),
// and the child's status (NO_NAMESPACE_STATUS where the system gives none).
std::pair<int, std::string> inChild(bool ownMounts, const std::function<std::string()>& body) {
  int pipeFds[2] = {-1, -1};
  if (::pipe(pipeFds) != 0) return {-1, "no pipe"};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    if (ownMounts && (::unshare(CLONE_NEWNS) != 0 ||
                      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)) {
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

// A whole game played with its replay in replays/, told as one line: the size of the
// high-score file and its first name, whether the replay holds the whole start, the replay's
// size; then what the player was told.
std::string playRecorded() {
  VirtualMachine vm;
  PlayerLog log;
  playAlong(vm, PlayerPlan{}, log);
  vm.setDeadline(secondsNs(600));
  std::ostringstream gameReport;
  std::ostringstream told;
  bool whole = false;
  std::uintmax_t replayBytes = 0;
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
    std::error_code missing;
    if (writer) replayBytes = fs::file_size(writer->path(), missing);
  }
  std::ifstream table("VORKADEL.HS", std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(table)), {});
  return std::to_string(stored.size()) + ' ' + stored.substr(0, 1) + (whole ? " whole " : " cut ") +
         std::to_string(replayBytes) + '\n' + told.str();
}

struct Played {
  explicit Played(const std::string& text)
      : stored(text.substr(0, text.find('\n'))), told(text.substr(text.find('\n') + 1)) {}
  std::string stored;
  std::string told;
};

// The run is told that the recording stopped once, though every later batch is refused too.
TEST(ReplayDiskRoom, OnANearlyFullDiskTheHighScoreIsStoredAndThePlayerToldTheRecordingStopped) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to mount a small disk for the game folder";
  const TemporaryFolder folder;
  const fs::path game = folder.path();
  const auto [status, text] = inChild(
      true, [&] { return onNearlyFullDisk(game) ? playRecorded() : std::string("no small disk"); });
  if (status == NO_NAMESPACE_STATUS) GTEST_SKIP() << "no private mount namespace";
  ASSERT_EQ(status, 0) << text;
  const Played played(text);
  // Nothing reached the replay, which is removed; no fresh start would write on it.
  EXPECT_EQ(played.stored, std::to_string(TABLE_BYTES) + " A cut 0")
      << "the table's size and first name, the replay whole or cut, its size";
  EXPECT_NE(played.told.find("stops here, as the disk of the game folder is nearly full; the "
                             "game goes on unrecorded\n"),
            std::string::npos)
      << played.told;
  EXPECT_EQ(std::count(played.told.begin(), played.told.end(), '\n'), 1) << played.told;
}

// A file size limit refuses the replay's writes beyond 1 KiB, and not the table's.
TEST(ReplayDiskRoom, AWriteRefusedStopsTheRecordingWithOneLineAndTheGamePlaysOn) {
  const TemporaryFolder folder;
  const auto [status, text] = inChild(false, [] {
    std::ofstream("VORKADEL.HS").flush();
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no file size limit");
    return playRecorded();
  });
  ASSERT_EQ(status, 0) << text;
  const Played played(text);
  // What was written stays, a cut replay.
  EXPECT_EQ(played.stored, std::to_string(TABLE_BYTES) + " A cut 1024")
      << "the table's size and first name, the replay whole or cut, its size";
  EXPECT_NE(played.told.find("stops here, as it cannot be written (File too large); the game "
                             "goes on unrecorded\n"),
            std::string::npos)
      << played.told;
  EXPECT_EQ(std::count(played.told.begin(), played.told.end(), '\n'), 1) << played.told;
}

}  // namespace
}  // namespace vorkadel
