/*
 * Runs host programs from a word list whose first word is the program itself. One path spawns a
 * child and blocks until it ends; the other execs over this process and comes back only to report
 * a failure through failLoad. Both flush stdio first.
 */
#include "platform/programs/host_processes.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/files/dos_names.h"
#include "platform/programs/dos_commands.h"
#include "platform/programs/load_failure.h"

extern char** environ;

namespace vorkadel {

namespace {

// argv for exec and spawn: pointers into the strings, ended by a null pointer.
std::vector<char*> argumentVector(std::vector<std::string>& words) {
  // The pointers go into the caller's strings, so words must outlive the vector and stay unchanged
  // until the spawn or exec.
  std::vector<char*> vector;
  vector.reserve(words.size() + 1);
  for (std::string& word : words) vector.push_back(word.data());
  vector.push_back(nullptr);
  return vector;
}

void waitForChild(pid_t child) {
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR waits again.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

int runAndWait(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = argumentVector(words);
  // Whatever this program has printed comes before what the child prints.
  std::fflush(nullptr);
  pid_t child = 0;
  const bool searched = program.find('/') == std::string::npos;
  // Both calls return the error number itself rather than setting errno.
  const int failure =
      searched ? ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ)
               : ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failure != 0) return failure;
  waitForChild(child);
  return 0;
}

void replaceProcess(const std::string& dosName, const std::vector<std::string>& arguments) {
  const std::optional<std::string> found =
      isWellFormedProgramName(dosName) ? findDosName(dosName) : std::nullopt;
  if (!found) failLoad(dosName, ENOENT);
  // The "./" keeps the path in the current directory and a leading '-' from reading as an option.
  std::vector<std::string> words{"./" + *found};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = argumentVector(words);
  // A successful exec discards unwritten stdio buffers.
  std::fflush(nullptr);
  ::execv(words.front().c_str(), argv.data());
  // Reached only when execv failed.
  failLoad(dosName, errno);
}

}  // namespace vorkadel
