#pragma once
// Where the program's one-line messages (no display, wrong settings, --help, --version) go on
// Windows, where the game runs without a console window of its own: to the standard streams
// when it was given them (redirected, or under wine from a terminal); else to the console of
// the command prompt it was typed at; else, started from the Start menu or Explorer, into one
// message box shown as the program ends, as nobody would see them otherwise.

namespace vorkadel {

// Called first in main, before anything is written.
void connectPlayerMessages();

}  // namespace vorkadel
