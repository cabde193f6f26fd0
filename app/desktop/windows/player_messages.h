#pragma once
// Where the program's one-line messages (no display, wrong settings, --help, --version) go on
// Windows, where the game runs without a console window of its own: to the standard streams
// when it was given them (redirected, vorkadel.com in a command prompt, or under wine from a
// terminal); else to the console of the command prompt it was typed at, in UTF-8; else, started
// from the Start menu or Explorer, into a message box laid out for its font, as nobody would see
// them otherwise: the start's (a wrong setting) once the game's window shows, the rest at the end.

namespace vorkadel {

// Called first in main, before anything is written.
void connectPlayerMessages();

}  // namespace vorkadel
