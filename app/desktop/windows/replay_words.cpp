/*
 * Finds the replay's path in the command line, alone, after the flag or joined to it by "=", and
 * replaces it with its full path.
 */
#include "app/desktop/windows/replay_words.h"

#include <windows.h>

#include "platform/windows/utf16.h"

namespace vorkadel {

namespace {

constexpr std::string_view REPLAY_FLAG = "--replay";

std::string wholePath(const std::string& path) {
  const std::wstring wide = widened(path);
  // Without a buffer the call gives the size including the closing null; the second call gives the
  // length without it, to which the string is then cut. When either returns 0, the path stays as
  // typed.
  const DWORD size = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring whole(size, L'\0');
  whole.resize(::GetFullPathNameW(wide.c_str(), size, whole.data(), nullptr));
  return whole.empty() ? path : narrowed(whole);
}

}  // namespace

std::vector<std::string> wordsWithWholeReplayPath(std::vector<std::string> words) {
  if (words.size() == 1 && !words[0].empty() && !words[0].starts_with("-")) {
    words.insert(words.begin(), std::string(REPLAY_FLAG));
  }
  for (std::size_t at = 0; at < words.size(); ++at) {
    std::string& word = words[at];
    if (word == REPLAY_FLAG && at + 1 < words.size() && !words[at + 1].empty()) {
      words[at + 1] = wholePath(words[at + 1]);
      // Steps over the path, which is not to be read as a flag itself.
      ++at;
    } else if (word.starts_with(std::string(REPLAY_FLAG) + "=") &&
               word.size() > REPLAY_FLAG.size() + 1) {
      word = std::string(REPLAY_FLAG) + "=" + wholePath(word.substr(REPLAY_FLAG.size() + 1));
    }
  }
  return words;
}

}  // namespace vorkadel
