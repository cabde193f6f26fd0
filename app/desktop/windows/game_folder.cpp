#include "app/desktop/windows/game_folder.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/windows/known_folders.h"
#include "platform/windows/program_path.h"
#include "platform/windows/utf16.h"

namespace vorkadel {

namespace {

constexpr std::wstring_view HIGH_SCORES = L"VORKADEL.HS";

bool isFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring folderOf(const std::wstring& path) {
  return path.substr(0, path.find_last_of(L"\\/"));
}

bool sameFile(const std::wstring& first, const std::wstring& second) {
  WIN32_FILE_ATTRIBUTE_DATA a{};
  WIN32_FILE_ATTRIBUTE_DATA b{};
  return ::GetFileAttributesExW(first.c_str(), GetFileExInfoStandard, &a) &&
         ::GetFileAttributesExW(second.c_str(), GetFileExInfoStandard, &b) &&
         a.nFileSizeHigh == b.nFileSizeHigh && a.nFileSizeLow == b.nFileSizeLow &&
         ::CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) == 0;
}

// A copy keeps the installed file's time, which tells at the next start whether it is still
// the installed one. It is made beside the old entry, under a name of this process's own, as
// other starts may be copying at the same moment, and renamed over it; while a running game
// holds the old one, that stays until a later start.
bool place(const std::wstring& installed, const std::wstring& entry) {
  if (sameFile(installed, entry)) return true;
  const std::wstring fresh = entry + L"." + std::to_wstring(::GetCurrentProcessId()) + L".new";
  if (::CopyFileW(installed.c_str(), fresh.c_str(), FALSE) &&
      ::MoveFileExW(fresh.c_str(), entry.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return true;
  }
  ::DeleteFileW(fresh.c_str());
  return isFile(entry);
}

// CREATE_NEW: a high-score file that is there, or a link in its place, is never touched.
void keepHighScores(const std::wstring& folder) {
  const std::wstring path = folder + L"\\" + std::wstring(HIGH_SCORES);
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
}

std::optional<std::string> layOutPlayersFolder(const std::wstring& self, std::wstring* folder) {
  const std::wstring installed = folderOf(self);
  const std::optional<std::string> local = knownFolderPath(KnownFolder::LocalAppData);
  if (!local) return "Windows names no local application data folder for this player";
  *folder = widened(*local) + L"\\vorkadel";
  if (!::CreateDirectoryW(folder->c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
    return "cannot make the game folder " + narrowed(*folder);
  const struct {
    std::wstring from;
    const wchar_t* name;
  } entries[] = {{self, L"VORKADEL.EXE"},
                 {installed + L"\\kwtherc.exe", L"KWTHERC.COM"},
                 {installed + L"\\SDL2.dll", L"SDL2.dll"}};
  for (const auto& entry : entries) {
    if (!place(entry.from, *folder + L"\\" + entry.name))
      return "cannot put " + narrowed(entry.name) + " in the game folder " + narrowed(*folder);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> enterGameFolder() {
  const std::wstring self = programPath();
  std::wstring folder = folderOf(self);
  if (!isFile(folder + L"\\KWTHERC.COM")) {
    if (std::optional<std::string> failure = layOutPlayersFolder(self, &folder)) return failure;
  }
  keepHighScores(folder);
  if (!::SetCurrentDirectoryW(folder.c_str())) {
    return "cannot enter the game folder " + narrowed(folder);
  }
  return std::nullopt;
}

}  // namespace vorkadel
