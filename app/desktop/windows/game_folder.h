#pragma once
// The game folder on Windows, laid out by the game itself at its start, as bin/vorkadel does
// on Linux: VORKADEL.EXE, KWTHERC.COM and SDL2.dll under their DOS names, and VORKADEL.HS,
// made empty only when there is none.
//
// A folder that holds KWTHERC.COM beside the running program is a game folder already: the
// portable zip's, or the player's own when the fresh start after the driver runs there. An
// installed program (vorkadel.exe beside kwtherc.exe) lays out %LOCALAPPDATA%\vorkadel with
// copies of itself, renewed when the installed ones change, so that an upgrade reaches the
// player and the high scores stay where the uninstaller leaves them.

#include <optional>
#include <string>

namespace vorkadel {

// Makes the game folder the current folder. The reason, when it cannot be laid out or entered.
std::optional<std::string> enterGameFolder();

}  // namespace vorkadel
