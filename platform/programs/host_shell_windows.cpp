#include "platform/programs/host_shell.h"

namespace vorkadel {

const char* defaultInterpreter() {
  return "cmd.exe";
}

// cmd.exe takes the rest of its command line after /c as the command; it drops the first and
// the last quote of it, so the command goes in one more pair, and quotes inside stay whole.
std::vector<std::string> interpreterArguments(const std::string& command) {
  return {"/c", "\"" + command + "\""};
}

// No DOS name holds a quote, so one pair makes it one word.
std::string programInCurrentFolder(const std::string& name) {
  return "\".\\" + name + "\"";
}

}  // namespace vorkadel
