// Starting programs on Windows: a process to run and wait for; the fresh start of the program
// as a new process whose exit status this one passes on, as Windows has no exec.

#include "platform/programs/host_processes.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "platform/files/dos_names.h"
#include "platform/programs/dos_commands.h"
#include "platform/programs/load_failure.h"
#include "platform/windows/utf16.h"
#include "platform/windows/windows_errors.h"

namespace vorkadel {

namespace {

// One word of a command line as the C runtime's start-up splits it again: in quotes when it
// holds a blank or a quote, a quote escaped, and backslashes doubled only before a quote.
std::string quotedWord(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) return word;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

// The child shares this program's console and standard streams; the files this program opened
// stay its own.
std::optional<PROCESS_INFORMATION> start(const wchar_t* executable, std::string commandLine,
                                         int* errnoValue) {
  std::wstring wide = widened(commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  std::fflush(nullptr);
  if (!::CreateProcessW(executable, wide.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
    *errnoValue = errnoForWindowsError(::GetLastError());
    return std::nullopt;
  }
  ::CloseHandle(process.hThread);
  return process;
}

DWORD waitForEnd(const PROCESS_INFORMATION& process) {
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hProcess);
  return status;
}

}  // namespace

// The one caller passes the interpreter's switch and its command line, which cmd.exe splits
// by its own rules: the arguments go into the command line as they are.
int runAndWait(const std::string& program, const std::vector<std::string>& arguments) {
  std::string commandLine = quotedWord(program);
  for (const std::string& argument : arguments) commandLine += " " + argument;
  int failure = 0;
  const std::optional<PROCESS_INFORMATION> process = start(nullptr, commandLine, &failure);
  if (!process) return failure;
  waitForEnd(*process);
  return 0;
}

void replaceProcess(const std::string& dosName, const std::vector<std::string>& arguments) {
  const std::optional<std::string> found =
      isWellFormedProgramName(dosName) ? findDosName(dosName) : std::nullopt;
  if (!found) failLoad(dosName, ENOENT);
  const std::string path = ".\\" + *found;
  std::string commandLine = quotedWord(path);
  for (const std::string& argument : arguments) commandLine += " " + quotedWord(argument);
  int failure = 0;
  const std::optional<PROCESS_INFORMATION> process =
      start(widened(path).c_str(), commandLine, &failure);
  if (!process) failLoad(dosName, failure);
  std::exit(static_cast<int>(waitForEnd(*process)));
}

}  // namespace vorkadel
