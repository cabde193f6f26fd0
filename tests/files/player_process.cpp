/*
 * Runs a save under another identity in a forked child, because a process that has given up root
 * cannot simply take it back. The child sets up its mounts, takes on the player's ids, saves and
 * writes its report into the pipe; the parent reads the report, reaps the child and turns both
 * results into one ChildOutcome.
 */
#include "tests/files/player_process.h"

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vorkadel {

namespace {

constexpr int NO_NAMESPACE_STATUS = 78;
constexpr int FAILED_STATUS = 79;

// Mounts made in the child stay in its namespace and end with it.
bool enterPrivateMountNamespace() {
  if (::unshare(CLONE_NEWNS) != 0) return false;
  // Where / is mounted shared, new mounts would still spread to the parent namespace; making the
  // whole tree private stops that.
  return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

bool becomePlayer(const Player& player) {
  // The user id goes last: once it is no longer root, setting the groups and the group id is
  // refused.
  return ::setgroups(player.groups.size(), player.groups.data()) == 0 &&
         ::setgid(player.gid) == 0 && ::setuid(player.uid) == 0;
}

[[noreturn]] void runChild(int reportFd, const Player& player, const std::function<bool()>& mounts,
                           const std::function<SaveReport()>& save) {
  if (mounts && !enterPrivateMountNamespace()) ::_exit(NO_NAMESPACE_STATUS);
  if (mounts && !mounts()) ::_exit(FAILED_STATUS);
  if (!becomePlayer(player)) ::_exit(FAILED_STATUS);
  const SaveReport report = save();
  const bool sent = ::write(reportFd, &report, sizeof report) == ssize_t{sizeof report};
  ::_exit(sent ? 0 : FAILED_STATUS);
}

ChildEnd endOf(int status, bool reported) {
  if (!WIFEXITED(status)) return ChildEnd::Failed;
  switch (WEXITSTATUS(status)) {
    case 0:
      return reported ? ChildEnd::Reported : ChildEnd::Failed;
    case KILLED_STATUS:
      return ChildEnd::Killed;
    case NO_NAMESPACE_STATUS:
      return ChildEnd::NoMountNamespace;
    default:
      return ChildEnd::Failed;
  }
}

}  // namespace

ChildOutcome runAsPlayer(const Player& player, const std::function<bool()>& mounts,
                         const std::function<SaveReport()>& save) {
  int pipeFds[2] = {-1, -1};
  if (::pipe(pipeFds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    runChild(pipeFds[1], player, mounts, save);
  }
  ::close(pipeFds[1]);
  ChildOutcome outcome;
  // If the child dies without writing, the read returns 0 rather than blocking, because the parent
  // has closed its own write end.
  const bool reported = child > 0 && ::read(pipeFds[0], &outcome.report, sizeof outcome.report) ==
                                         ssize_t{sizeof outcome.report};
  ::close(pipeFds[0]);
  int status = 0;
  // A signal can interrupt the wait; without another try, status would stay 0 and pass for a
  // normal exit.
  while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  outcome.end = child > 0 ? endOf(status, reported) : ChildEnd::Failed;
  return outcome;
}

}  // namespace vorkadel
