// Another game on the same high-score file, as a process of its own, driven by marker files in
// the current directory: it loads the table and says LOADED, waits for GO, says SAVING and
// saves its total under its name, then writes the save's error number into SAVED.
//   other_game TOTAL NAME

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/errors.h"
#include "platform/files/files.h"
#include "tests/scores/other_game/table_visit.h"

namespace {

void say(const char* marker, const std::string& text = "") {
  std::ofstream(marker) << text;
}

bool waitFor(const char* marker) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!std::filesystem::exists(marker)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vorkadel;
  if (argc != 3) return 2;
  Errors errors;
  Files files(errors);
  Round round;
  round.totalScore = static_cast<std::int16_t>(std::atoi(argv[1]));
  HighScores highScores;
  const ErrorCapture capture(errors, highScores.diskError);
  test::loadAndRank(files, round, argv[2], highScores);
  say("LOADED");
  if (!waitFor("GO")) return 3;
  say("SAVING");
  saveHighScores(files, round, highScores);
  say("SAVED", std::to_string(highScores.reportedDiskError));
  return 0;
}
