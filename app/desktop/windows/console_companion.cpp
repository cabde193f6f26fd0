// vorkadel.com: VORKADEL.EXE for the command prompt. The game is a windowed program, which cmd
// neither waits for nor takes a status from: typed as `vorkadel`, this console program (.com
// comes before .exe) starts the game beside it with the same words and the console's streams,
// waits for it and ends with its status. While the game runs the console shows UTF-8, the
// game's messages' encoding; Ctrl+C ends the game too.

#include <windows.h>

#include <string>

#include "platform/windows/program_path.h"

namespace {

constexpr DWORD CONTROL_C_STATUS = 0xC000013A;  // STATUS_CONTROL_C_EXIT, as cmd shows it

HANDLE game_job = nullptr;

// The command line after the program's own name, as Windows keeps it (quotes included).
std::wstring wordsAfterName(const wchar_t* line) {
  const wchar_t* at = line;
  if (*at == L'"') {
    ++at;
    while (*at != L'\0' && *at != L'"') ++at;
    if (*at == L'"') ++at;
  } else {
    while (*at != L'\0' && *at != L' ' && *at != L'\t') ++at;
  }
  return at;
}

std::wstring ownFolder() {
  const std::wstring path = vorkadel::programPath();
  return path.substr(0, path.find_last_of(L"\\/"));
}

BOOL WINAPI endGameToo(DWORD /*event*/) {
  ::TerminateJobObject(game_job, CONTROL_C_STATUS);
  return TRUE;
}

void say(const std::wstring& text) {
  DWORD written = 0;
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  if (!::WriteConsoleW(error, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr)) {
    const std::string bytes(text.begin(), text.end());
    ::WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
}

}  // namespace

int wmain() {
  const std::wstring game = ownFolder() + L"\\vorkadel.exe";
  std::wstring commandLine = L"\"" + game + L"\"" + wordsAfterName(::GetCommandLineW());
  // The game and every program it starts end with this one.
  game_job = ::CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  ::SetInformationJobObject(game_job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  ::SetConsoleCtrlHandler(endGameToo, TRUE);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = ::GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  const UINT shownCodePage = ::GetConsoleOutputCP();
  ::SetConsoleOutputCP(CP_UTF8);
  PROCESS_INFORMATION process{};
  // The standard handles are the only inheritable ones a console program of its own holds.
  if (!::CreateProcessW(game.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &process)) {
    if (shownCodePage != 0) ::SetConsoleOutputCP(shownCodePage);
    say(L"VORKADEL: cannot start " + game + L"\r\n");
    return 1;
  }
  ::AssignProcessToJobObject(game_job, process.hProcess);
  ::ResumeThread(process.hThread);
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  ::GetExitCodeProcess(process.hProcess, &status);
  if (shownCodePage != 0) ::SetConsoleOutputCP(shownCodePage);
  return static_cast<int>(status);
}
