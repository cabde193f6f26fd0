#pragma once
// A player of the game as a process of its own: forked, with a mount namespace of its own when
// the folder needs mounts, then running as the player's user and groups. The tests run as
// root; the child reports back through a pipe.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vorkadel {

struct Player {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;  // supplementary
};

// What one save in the child did.
struct SaveReport {
  std::int16_t reported = 0;  // the error number, 0 for none
  int calls = 0;              // system calls made
  int writeCall = 0;          // the number of the first write among them, 0 for none
};

enum class ChildEnd {
  Reported,          // the save ran to its end
  Killed,            // the child ended in the middle, as planned
  NoMountNamespace,  // the system gives no private mount namespace
  Failed,            // anything else: a bug of the test
};

struct ChildOutcome {
  ChildEnd end = ChildEnd::Failed;
  SaveReport report;
};

// The exit status of a child that a test ends in the middle of its work.
inline constexpr int KILLED_STATUS = 77;

// Runs `mounts` (as root, in a private mount namespace; false when a mount fails), then
// `save` as the player, in a forked child, and waits for it.
ChildOutcome runAsPlayer(const Player& player, const std::function<bool()>& mounts,
                         const std::function<SaveReport()>& save);

}  // namespace vorkadel
