// The Hercules driver's marker on Windows: a volatile key of the player's own part of the
// registry, in a volatile key of the game's own, which Windows forgets when the player logs off, as
// a resident driver lived until the machine was switched off. No other user can write it and no
// link can redirect it. When DRIVER_FOLDER_VARIABLE names a folder (the scripted runner's own, a
// test's), the marker is a file in it instead, so that the player's real marker is never touched.

#include "platform/host/driver_marker.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/host_names.h"
#include "platform/windows/utf16.h"

namespace vorkadel {

namespace {

constexpr const wchar_t* PROGRAM_KEY = L"Software\\vorkadel";
constexpr const wchar_t* MARKER_KEY = L"Hercules driver";
constexpr const char* MARKER_NAME = "hercules-driver";
constexpr std::string_view MARKER_TEXT = "resident\n";

std::string namedFolder() {
  return environmentValue(DRIVER_FOLDER_VARIABLE).value_or("");
}

// A file or folder itself: a junction or a symbolic link in its place does not count.
bool isPlain(const std::wstring& path, bool directory) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
         ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == directory;
}

std::wstring markerFileIn(const std::string& folder) {
  return widened(folder + "\\" + MARKER_NAME);
}

bool fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

bool writeMarkerFile(const std::string& folder, std::string* error) {
  const std::wstring wideFolder = widened(folder);
  if (!::CreateDirectoryW(wideFolder.c_str(), nullptr) &&
      ::GetLastError() != ERROR_ALREADY_EXISTS) {
    return fail(error, "cannot make the folder " + folder);
  }
  if (!isPlain(wideFolder, true)) return fail(error, folder + " is no folder of its own");
  const HANDLE file =
      ::CreateFileW(markerFileIn(folder).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail(error, "cannot write the marker in " + folder);
  DWORD written = 0;
  const bool whole = ::WriteFile(file, MARKER_TEXT.data(), static_cast<DWORD>(MARKER_TEXT.size()),
                                 &written, nullptr) &&
                     written == MARKER_TEXT.size();
  const bool closed = ::CloseHandle(file) != 0;
  if (!whole || !closed) return fail(error, "cannot write the marker in " + folder);
  return true;
}

bool writeMarkerKey(std::string* error) {
  HKEY program = nullptr;
  // Volatile too, unless it is there already: the marker leaves nothing behind at logoff.
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, PROGRAM_KEY, 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_CREATE_SUB_KEY, nullptr, &program, nullptr) != ERROR_SUCCESS) {
    return fail(error, "cannot open the registry key HKEY_CURRENT_USER\\Software\\vorkadel");
  }
  HKEY marker = nullptr;
  const LSTATUS made = ::RegCreateKeyExW(program, MARKER_KEY, 0, nullptr, REG_OPTION_VOLATILE,
                                         KEY_SET_VALUE, nullptr, &marker, nullptr);
  ::RegCloseKey(program);
  if (made != ERROR_SUCCESS) return fail(error, "cannot make the driver's registry key");
  ::RegCloseKey(marker);
  return true;
}

}  // namespace

bool herculesDriverResident() {
  const std::string folder = namedFolder();
  if (!folder.empty()) {
    return isPlain(widened(folder), true) && isPlain(markerFileIn(folder), false);
  }
  HKEY marker = nullptr;
  const std::wstring path = std::wstring(PROGRAM_KEY) + L"\\" + MARKER_KEY;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &marker) !=
      ERROR_SUCCESS) {
    return false;
  }
  ::RegCloseKey(marker);
  return true;
}

bool installHerculesDriver(std::string* error) {
  const std::string folder = namedFolder();
  return folder.empty() ? writeMarkerKey(error) : writeMarkerFile(folder, error);
}

}  // namespace vorkadel
