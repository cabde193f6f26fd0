#include "app/desktop/windows/wide_arguments.h"

// windows.h first: the other Windows headers need it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "platform/windows/utf16.h"

namespace vorkadel {

std::vector<std::string> commandLineWords() {
  int count = 0;
  LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> narrow;
  if (words == nullptr) return narrow;
  for (int i = 1; i < count; ++i) narrow.push_back(narrowed(words[i]));
  ::LocalFree(words);
  return narrow;
}

}  // namespace vorkadel
