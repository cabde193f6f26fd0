// The soak: whole games on the virtual machine, one program run after another, each in a folder
// with a high-score file of a random kind and played with random keys at random moments.
// Nothing may crash or trip a sanitizer, every run must end through the menu, and the file
// must be left as it was or with a well-formed new table.
// Usage: game_soak GAMES SEED (GAMES played to the high-score screen); fuzz/soak/run runs it.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "fuzz/soak/fixture_files.h"
#include "fuzz/soak/random_player.h"
#include "tools/vorkadel-script/headless_game.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t VIRTUAL_SECONDS_PER_GAME = 400;

fs::path makeBase() {
  const fs::path parent =
      fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string pattern = (parent / "vorkadel-soak-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

struct RunResult {
  SoakTally tally;
  std::string problem;  // empty when the run was sound
  bool newTable = false;
};

// One program run in a fresh folder: start, games, 9 in the menu.
RunResult runOnce(const fs::path& folder, std::mt19937_64& random) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directory(folder);
  const Fixture fixture = makeFixture(folder, random);
  const int games = std::uniform_int_distribution<int>(1, 3)(random);
  VirtualMachine machine;
  RunResult result;
  playRandomly(machine, random, games, result.tally);
  machine.setDeadline((games * VIRTUAL_SECONDS_PER_GAME + 60) * NS_PER_SECOND);
  std::ostringstream report;
  fs::current_path(folder);
  int status = 0;
  try {
    status = runHeadlessVorkadel(machine, report);
  } catch (const VirtualTimeUp&) {
    result.problem = "the program did not end in time: a hang";
  }
  fs::current_path(folder.parent_path());
  if (result.problem.empty() && status != 0) {
    result.problem = "exit status " + std::to_string(status) + ": " + report.str();
  }
  if (result.problem.empty()) {
    const FixtureCheck check = checkFixture(folder, fixture, result.tally.gamesStarted);
    result.problem = check.problem;
    result.newTable = check.newTable;
  }
  if (!result.problem.empty()) {
    result.problem += " (fixture kind " + std::to_string(static_cast<int>(fixture.kind)) + ")";
  }
  return result;
}

int soak(int wantedGames, std::uint64_t seed) {
  const fs::path base = makeBase();
  std::mt19937_64 random(seed);
  SoakTally total;
  int runs = 0;
  int newTables = 0;
  int status = 0;
  while (total.highScoreVisits < wantedGames) {
    const RunResult result = runOnce(base / "game", random);
    ++runs;
    if (result.newTable) ++newTables;
    total.gamesStarted += result.tally.gamesStarted;
    total.gamesAbandoned += result.tally.gamesAbandoned;
    total.highScoreVisits += result.tally.highScoreVisits;
    total.namesTyped += result.tally.namesTyped;
    if (!result.problem.empty()) {
      std::cerr << "game_soak: seed " << seed << ", run " << runs << ": " << result.problem << '\n';
      status = 1;
      break;
    }
  }
  std::cout << "runs " << runs << " games_started " << total.gamesStarted << " games_to_the_end "
            << total.highScoreVisits << " abandoned " << total.gamesAbandoned << " names "
            << total.namesTyped << " new_tables " << newTables << '\n';
  std::error_code ignored;
  fs::remove_all(base, ignored);
  return status;
}

}  // namespace
}  // namespace vorkadel

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: game_soak GAMES SEED\n";
    return 2;
  }
  return vorkadel::soak(std::atoi(argv[1]), std::strtoull(argv[2], nullptr, 10));
}
