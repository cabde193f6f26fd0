#include "platform/programs/host_shell.h"

namespace vorkadel {

namespace {

// Quoted for a POSIX shell, so that no name can be taken for more than one word.
std::string shellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace

const char* defaultInterpreter() {
  return "/bin/sh";
}

std::vector<std::string> interpreterArguments(const std::string& command) {
  return {"-c", command};
}

std::string programInCurrentFolder(const std::string& name) {
  return shellQuoted("./" + name);
}

}  // namespace vorkadel
