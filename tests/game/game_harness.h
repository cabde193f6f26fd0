#pragma once
// What the game tests share: a folder of their own, one start on the virtual machine, and a
// player who types keys in answer to what the screen shows.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game_context.h"
#include "platform/headless/virtual_machine.h"

namespace vorkadel {

constexpr std::int64_t secondsNs(double seconds) {
  return static_cast<std::int64_t>(seconds * NS_PER_SECOND);
}

// A temporary folder that is the current directory and holds XDG_RUNTIME_DIR for the test's
// lifetime; COMSPEC and the driver mark are unset, so every test starts from the same world.
class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void writeFile(const std::string& name, const std::string& bytes) const;
  // An executable shell script in the folder.
  void writeScript(const std::string& name, const std::string& body) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// One start of the program on a virtual machine.
struct VirtualStart {
  explicit VirtualStart(VirtualMachineSettings settings = {})
      : machine(settings), pc(machine), game{pc, vars} {}

  VirtualMachine machine;
  Pc pc;
  GameVariables vars;
  Game game;
};

// The text row (1 to 25) of the screen's text cells, 80 code page 437 bytes.
std::string textRow(const ScreenImage& image, int row);
bool screenShows(const ScreenImage& image, const std::string& text);

// How the scripted player plays.
struct PlayerPlan {
  std::string menuChoices = "1";          // one per visit of the title menu, then "9"
  std::vector<PcKey> keysWithMenuChoice;  // typed behind the first "1", read by the target screen
  std::optional<int> escapeAtShot;        // ESC instead of SPACE at this shot's aim loop
  bool escapeBehindLastShot = false;      // ESC typed with the 25th SPACE: seen by the scoring
  std::vector<PcKey> keysAfterLastShot;   // typed during the pauses after the 25th shot
  std::string name = "A";                 // typed, then ENTER, when a name is asked for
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
  std::int16_t menuScreenMode = -1;     // the display mode the last time the menu was answered
  std::vector<std::string> shotFields;  // the shot field as each shot waited to be fired
};

// Looks at the screen every 50 ms of virtual time and types what the plan says, each key only
// once the screen that reads it has been seen on two looks in a row (so it is really waiting).
void playAlong(VirtualMachine& machine, const PlayerPlan& plan, PlayerLog& log);

// The tones of the log with this frequency and length.
int countTones(const VirtualMachine& machine, std::int32_t freq_hz, std::int32_t periods);

}  // namespace vorkadel
