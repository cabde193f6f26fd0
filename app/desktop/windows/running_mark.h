#pragma once
// The mark that the game runs, which its installer and uninstaller look for before they change
// a file: a named mutex, in this session's names and in the machine's (another player's game
// counts too), held until the process ends. The name is the installer's GAME_MUTEX.

namespace vorkadel {

inline constexpr const wchar_t* RUNNING_MARK = L"nl.vorkadel.game.running";

// Called once at the start; where Windows refuses a name, that one is left out.
void holdRunningMark();

}  // namespace vorkadel
