#pragma once
// The stand-in for the resident Hercules driver: running KWTHERC.COM leaves a marker in a
// folder that is the player's alone, in the runtime folder of the session (gone at logout) or
// in /tmp (gone at the next boot), as a resident driver lived until the machine was switched
// off. A start of the program finds the Hercules mode when the marker is there.

#include <string>

namespace vorkadel {

// Names the marker's folder for this program and the programs it starts, in place of
// $XDG_RUNTIME_DIR/vorkadel (or /tmp/vorkadel-<uid> without a runtime folder).
inline constexpr const char* DRIVER_FOLDER_VARIABLE = "VORKADEL_DRIVER_FOLDER";

// Whether the marker is in the folder. Called at each start of the program: when the folder
// is taken by another user, or open to others, this settles a fresh private folder for this
// program, the driver it runs and its fresh starts, named in DRIVER_FOLDER_VARIABLE.
bool herculesDriverResident();

// Leaves the marker, creating the folder (0700) when it is missing. False, with the reason in
// `error`, when the folder is not a directory of this user's alone or the marker cannot be
// written; a link in the marker's place is never followed.
bool installHerculesDriver(std::string* error);

}  // namespace vorkadel
