// Starting programs on Windows: a process to run and wait for; the fresh start of the program
// as a new process whose exit status this one passes on, as Windows has no exec.

#include "platform/programs/host_processes.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <vector>

#include "platform/files/dos_names.h"
#include "platform/programs/dos_commands.h"
#include "platform/programs/load_failure.h"
#include "platform/windows/network_path.h"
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

// Only the standard streams go to the child: every other handle this program holds (the
// trace, the replay being written) stays its own, whatever its inheritance flag says.
class InheritedHandles {
 public:
  explicit InheritedHandles(STARTUPINFOW& startup) {
    for (HANDLE* slot : {&startup.hStdInput, &startup.hStdOutput, &startup.hStdError}) {
      const HANDLE handle = *slot;
      const bool usable = handle != nullptr && handle != INVALID_HANDLE_VALUE &&
                          ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
      if (usable && std::find(handles_.begin(), handles_.end(), handle) == handles_.end()) {
        handles_.push_back(handle);
      }
    }
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    if (!handles_.empty() && ::InitializeProcThreadAttributeList(list, 1, 0, &size)) {
      list_ = list;
      if (!::UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                       handles_.size() * sizeof(HANDLE), nullptr, nullptr)) {
        handles_.clear();
      }
    }
  }
  ~InheritedHandles() {
    if (list_ != nullptr) ::DeleteProcThreadAttributeList(list_);
  }
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;

  // The list to start the child with, or none, and then nothing is inherited.
  LPPROC_THREAD_ATTRIBUTE_LIST list() const { return handles_.empty() ? nullptr : list_; }

 private:
  std::vector<HANDLE> handles_;
  std::vector<unsigned char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

// The child shares this program's console and standard streams; the files this program opened
// stay its own.
std::optional<PROCESS_INFORMATION> start(const wchar_t* executable, std::string commandLine,
                                         int* errnoValue) {
  std::wstring wide = widened(commandLine);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.StartupInfo.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.StartupInfo.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  const InheritedHandles inherited(startup.StartupInfo);
  startup.lpAttributeList = inherited.list();
  const bool inherits = startup.lpAttributeList != nullptr;
  PROCESS_INFORMATION process{};
  std::fflush(nullptr);
  if (!::CreateProcessW(executable, wide.data(), nullptr, nullptr, inherits ? TRUE : FALSE,
                        inherits ? EXTENDED_STARTUPINFO_PRESENT : 0, nullptr, nullptr,
                        &startup.StartupInfo, &process)) {
    *errnoValue = errnoForWindowsError(::GetLastError());
    return std::nullopt;
  }
  ::CloseHandle(process.hThread);
  return process;
}

// The current folder when it is on a network share (\\\\server\\share), where cmd.exe would
// run the command in the Windows folder instead.
std::optional<std::string> networkCurrentFolder() {
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(size, L'\0');
  folder.resize(::GetCurrentDirectoryW(size, folder.data()));
  if (!isNetworkPath(folder)) return std::nullopt;
  return narrowed(folder);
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
  if (const std::optional<std::string> folder = networkCurrentFolder()) {
    std::cerr << "VORKADEL: cannot run " << program << " in the network folder " << *folder
              << ", which cmd.exe does not enter; copy the game to a drive or map the folder to a "
                 "drive letter\n";
    return EACCES;
  }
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
  // The fresh start's window may come to the front, as this one's was.
  ::AllowSetForegroundWindow(ASFW_ANY);
  const std::optional<PROCESS_INFORMATION> process =
      start(widened(path).c_str(), commandLine, &failure);
  if (!process) failLoad(dosName, failure);
  std::exit(static_cast<int>(waitForEnd(*process)));
}

}  // namespace vorkadel
