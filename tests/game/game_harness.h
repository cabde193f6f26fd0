#pragma once
// A player who types keys in answer to what the screen shows, for the tests of whole games.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_context.h"
#include "platform/headless/virtual_machine.h"
#include "tests/support/game_rig.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/virtual_time.h"

namespace vorkadel {

using test::screenShows;
using test::secondsNs;
using test::TemporaryFolder;
using test::textRow;
using test::VirtualStart;

// How the scripted player plays.
struct PlayerPlan {
  std::string menuChoices = "1";          // one per visit of the title menu, then "9"
  std::vector<PcKey> keysWithMenuChoice;  // typed behind the first "1", read by the target screen
  std::optional<int> escapeAtShot;        // ESC instead of SPACE at this shot's aim loop
  bool escapeBehindLastShot = false;      // ESC typed with the 25th SPACE: seen by the scoring
  std::vector<PcKey> keysAfterLastShot;   // typed during the pauses after the 25th shot
  std::string name = "A";                 // typed, then ENTER, when a name is asked for
  Language language = Language::Dutch;    // of the words the player reads off the screens
};

// The default plan as changed by the function.
template <class Change>
PlayerPlan planWith(Change change) {
  PlayerPlan plan;
  change(plan);
  return plan;
}

// What the player saw.
struct PlayerLog {
  int gamesStarted = 0;
  int shotsFired = 0;
  int highScoreVisits = 0;
  std::int16_t menuScreenMode = -1;  // the display mode the last time the menu was answered
  std::vector<std::string>
      shotFields;                // the shot field as each shot waited to be fired ("Schot: 1")
  std::vector<int> pointsShown;  // the points of each shot, as the scoring showed them
};

// Looks at the screen every 50 ms of virtual time and types what the plan says, each key only
// once the screen that reads it has been seen on two looks in a row (so it is really waiting).
void playAlong(VirtualMachine& machine, const PlayerPlan& plan, PlayerLog& log);

// The tones of the log with this frequency and length.
int countTones(const VirtualMachine& machine, std::int32_t freq_hz, std::int32_t periods);

}  // namespace vorkadel
