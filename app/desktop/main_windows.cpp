// VORKADEL.EXE on Windows: the game lays out its game folder itself and plays in it, as the
// player's command does on Linux; its command line is read as Windows keeps it, in UTF-16.

#include <iostream>

#include "app/desktop/windows/game_folder.h"
#include "app/desktop/windows/player_messages.h"
#include "app/desktop/windows/replay_words.h"
#include "app/desktop/windows/running_mark.h"
#include "app/desktop/windows/wide_arguments.h"
#include "app/main_loop.h"
#include "app/shot_watch.h"
#include "platform/desktop/desktop_pc.h"

namespace {

// Only tells about itself: no game folder is made for it.
bool onlyTells(const std::vector<std::string>& words) {
  return !words.empty() && (words[0] == "--help" || words[0] == "-h" || words[0] == "--version");
}

}  // namespace

int main() {
  vorkadel::holdRunningMark();
  vorkadel::connectPlayerMessages();
  const std::vector<std::string> words =
      vorkadel::wordsWithWholeReplayPath(vorkadel::commandLineWords());
  if (!onlyTells(words)) {
    if (const std::optional<std::string> failure = vorkadel::enterGameFolder()) {
      std::cerr << "VORKADEL: " << *failure << '\n';
      return 1;
    }
  }
  // The game is VORKADEL.EXE to the player wherever it was started from.
  vorkadel::ShotWatch shots;
  return vorkadel::runOnDesktop(
      "VORKADEL.EXE", words, [](vorkadel::Pc& pc) { vorkadel::runVorkadel(pc); }, shots);
}
