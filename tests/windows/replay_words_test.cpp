// The replay of the Windows command line: a path dropped on VORKADEL.EXE is watched, and the
// replay's path is whole before the game enters its game folder.

#include "app/desktop/windows/replay_words.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/utf16.h"

namespace vorkadel {
namespace {

std::string currentFolder() {
  std::wstring folder(::GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  if (folder.back() == L'\\') folder.pop_back();
  return narrowed(folder);
}

TEST(ReplayWords, ADroppedPathIsWatchedAndEveryReplayPathMadeWhole) {
  const std::string here = currentFolder();
  using Words = std::vector<std::string>;
  const struct {
    Words given;
    Words expected;
  } cases[] = {
      {{"run.vkr"}, {"--replay", here + "\\run.vkr"}},
      {{"C:\\replays\\\xc5\x82\xc3\xb3"
        "d\xc5\xba.vkr"},
       {"--replay",
        "C:\\replays\\\xc5\x82\xc3\xb3"
        "d\xc5\xba.vkr"}},
      {{"--replay", "sub\\run.vkr", "--mute"}, {"--replay", here + "\\sub\\run.vkr", "--mute"}},
      {{"--replay=run.vkr"}, {"--replay=" + here + "\\run.vkr"}},
      // Settings and a word short of its value stay as they are, for the settings to judge.
      {{"--zoom", "2"}, {"--zoom", "2"}},
      {{"-h"}, {"-h"}},
      {{"--replay"}, {"--replay"}},
      {{"--replay="}, {"--replay="}},
      {{}, {}},
  };
  for (const auto& [given, expected] : cases) {
    EXPECT_EQ(wordsWithWholeReplayPath(given), expected) << (given.empty() ? "" : given[0]);
  }
}

}  // namespace
}  // namespace vorkadel
