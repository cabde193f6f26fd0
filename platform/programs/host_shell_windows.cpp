#include "platform/programs/host_shell.h"

#include <windows.h>

#include "platform/windows/utf16.h"

namespace vorkadel {

// By its full path: searched for by name, cmd.exe would be looked for in the game's folder
// before the system's.
const char* defaultInterpreter() {
  static const std::string path = [] {
    std::wstring folder(MAX_PATH, L'\0');
    const UINT length = ::GetSystemDirectoryW(folder.data(), MAX_PATH);
    folder.resize(length < MAX_PATH ? length : 0);
    return (folder.empty() ? std::string("C:\\Windows\\System32") : narrowed(folder)) + "\\cmd.exe";
  }();
  return path.c_str();
}

// cmd.exe takes the rest of its command line after /c as the command; it drops the first and
// the last quote of it, so the command goes in one more pair, and quotes inside stay whole.
// /d: the player's AutoRun commands of the registry do not run first.
std::vector<std::string> interpreterArguments(const std::string& command) {
  return {"/d", "/c", "\"" + command + "\""};
}

// No DOS name holds a quote, so one pair makes it one word.
std::string programInCurrentFolder(const std::string& name) {
  return "\".\\" + name + "\"";
}

}  // namespace vorkadel
