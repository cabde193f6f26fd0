#pragma once
// The replay of the command line on Windows: a replay dropped on VORKADEL.EXE, or opened from
// Explorer, comes as the one word of the command line, its path; typed, it follows --replay.

#include <string>
#include <vector>

namespace vorkadel {

// The words with a replay to watch: a single word that is no setting becomes --replay WORD,
// and the replay's path is made whole, as the game then enters its game folder, where a
// relative path would name another file or none.
std::vector<std::string> wordsWithWholeReplayPath(std::vector<std::string> words);

}  // namespace vorkadel
