/*
 * Builds the POSIX environment and temporary-folder calls on the C runtime's and Windows' wide
 * forms, widening the names from UTF-8 and reporting failure the POSIX way, with -1 or null.
 */
#include "platform/windows/posix_forms.h"

#include <direct.h>
#include <windows.h>

#include <cstdlib>
#include <random>
#include <string_view>

#include "platform/windows/utf16.h"

int setenv(const char* name, const char* value, int overwrite) {
  const std::wstring wideName = vorkadel::widened(name);
  if (overwrite == 0 && ::_wgetenv(wideName.c_str()) != nullptr) return 0;
  return ::_wputenv_s(wideName.c_str(), vorkadel::widened(value).c_str()) == 0 ? 0 : -1;
}

// An empty value removes the variable from the C runtime's environment.
int unsetenv(const char* name) {
  return ::_wputenv_s(vorkadel::widened(name).c_str(), L"") == 0 ? 0 : -1;
}

char* mkdtemp(char* pattern) {
  constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789";
  constexpr std::size_t RANDOM_PART = 6;
  std::string_view text(pattern);
  if (text.size() < RANDOM_PART || !text.ends_with("XXXXXX")) {
    errno = EINVAL;
    return nullptr;
  }
  // Points into the caller's own buffer, which is rewritten in place: for "abXXXXXX", 8
  // characters, the random part starts at index 2.
  char* random_part = pattern + text.size() - RANDOM_PART;
  std::random_device seed;
  std::mt19937 draw(seed());
  std::uniform_int_distribution<std::size_t> letter(0, LETTERS.size() - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = 0; i < RANDOM_PART; ++i) random_part[i] = LETTERS[letter(draw)];
    if (::CreateDirectoryW(vorkadel::widened(pattern).c_str(), nullptr)) return pattern;
    // Only a name already taken is worth another draw; other errors, such as a missing parent
    // folder, would come back each time.
    if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  errno = EEXIST;
  return nullptr;
}
