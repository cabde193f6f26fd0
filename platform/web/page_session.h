#pragma once
// What the page keeps for the tab: the Hercules driver's marker, which lives in the tab's
// session as a resident driver lived until switch-off.

namespace vorkadel {

bool pageDriverResident();
void pageInstallDriver();
// COMSPEC names the page's command interpreter, which runs the driver.
void useThePagesCommandInterpreter();
// Mounts the game folder from the browser's storage as the current directory, with the game's
// files laid out in it (an empty VORKADEL.HS on a first visit); every later change of the
// high-score file is written through to the storage.
void pageOpenGameFolder();
void pageToggleFullscreen();
// The program has ended with the status: the page says so.
void pageProgramEnded(int status);

}  // namespace vorkadel
