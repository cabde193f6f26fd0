/*
 * Sets up a throwaway working folder for game tests, reads the text screen, and runs a scripted
 * player on the machine's virtual clock. playAlong starts a chain of scheduled looks; each look
 * names what the screen waits for, and once two looks in a row agree, the player types the keys of
 * its plan and notes the event in the log. The player copies the plan but holds machine and log by
 * reference, so the log must outlive the machine's running.
 */
#include "tests/game/game_harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "platform/video/screen_picture.h"

namespace vorkadel {

namespace fs = std::filesystem;

TestFolder::TestFolder() : previous_(fs::current_path()) {
  // mkdtemp replaces the six X in place, so the pattern must be a writable string; it then holds
  // the real path.
  std::string pattern = (fs::temp_directory_path() / "vorkadel-game-XXXXXX").string();
  path_ = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
  EXPECT_FALSE(path_.empty()) << "no temporary folder";
  fs::create_directory(path_ / "runtime");
  setenv("XDG_RUNTIME_DIR", (path_ / "runtime").c_str(), 1);
  unsetenv("COMSPEC");
  fs::current_path(path_);
}

TestFolder::~TestFolder() {
  // Step out first, so that the working folder is not the one being removed; the error code keeps
  // a failed removal from throwing out of the destructor.
  fs::current_path(previous_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void TestFolder::writeFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

void TestFolder::writeScript(const std::string& name, const std::string& body) const {
  writeFile(name, "#!/bin/sh\n" + body);
  fs::permissions(path_ / name, fs::perms::owner_all);
}

std::string textRow(const ScreenImage& image, int row) {
  return textRows(image).at(static_cast<std::size_t>(row - 1));
}

bool screenShows(const ScreenImage& image, const std::string& text) {
  const std::vector<std::string> rows = textRows(image);
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

int countTones(const VirtualMachine& machine, std::int32_t freq_hz, std::int32_t periods) {
  const auto& log = machine.toneLog();
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const ScheduledTone& tone) {
    return tone.freq_hz == freq_hz && tone.periods == periods;
  }));
}

namespace {

constexpr std::int64_t LOOK_EVERY_NS = 50'000'000;
// The points show for 0.7 s and the pause then lasts 1 s, so 1.5 s after the last SPACE falls
// inside it.
constexpr std::int64_t PAUSE_KEYS_DELAY_NS = 1'500'000'000;  // into the first pause

struct Player {
  Player(VirtualMachine& m, const PlayerPlan& p, PlayerLog& l) : machine(m), plan(p), log(l) {}

  VirtualMachine& machine;
  PlayerPlan plan;
  PlayerLog& log;
  std::size_t menuVisits = 0;
  std::string seen;      // what the screen waited for at the last look
  std::string answered;  // what the player last answered

  // What the screen is waiting for: "menu", "name", "escape", "shot N" or nothing.
  static std::string waitingFor(const ScreenImage& image) {
    if (screenShows(image, "MAAK UW KEUZE")) return "menu";
    if (textRow(image, 20).find("Voer uw naam in") != std::string::npos) return "name";
    if (textRow(image, 25).find("Druk op ESCAPE") != std::string::npos) return "escape";
    // Eight characters from column 70, such as "Schot: 7" or "Schot:25"; a one-digit number keeps
    // its leading blank in the stage name.
    const std::string field = textRow(image, 25).substr(69, 8);
    if (field.starts_with("Schot:") && field != "Schot: 0") return "shot " + field.substr(6);
    return {};
  }

  void type(PcKey key) { machine.scheduleKey(machine.monotonicNs(), key); }

  void answerMenu() {
    // With menuChoices "1" the first visit types 1 and the second 9; with "" the first visit
    // already types 9.
    const char choice = menuVisits < plan.menuChoices.size() ? plan.menuChoices[menuVisits] : '9';
    ++menuVisits;
    type(PcKey::plain(static_cast<std::uint8_t>(choice)));
    if (choice != '1') return;
    if (++log.gamesStarted == 1) {
      for (PcKey key : plan.keysWithMenuChoice) type(key);
    }
  }

  void fire(int shot) {
    const bool escape = plan.escapeAtShot == shot;
    type(PcKey::plain(escape ? 27 : ' '));
    if (escape) return;
    ++log.shotsFired;
    if (shot != 25) return;
    if (plan.escapeBehindLastShot) type(PcKey::plain(27));
    for (PcKey key : plan.keysAfterLastShot) {
      machine.scheduleKey(machine.monotonicNs() + PAUSE_KEYS_DELAY_NS, key);
    }
  }

  void answer(const std::string& stage) {
    if (stage == "menu") {
      log.menuScreenMode = machine.video().snapshot().mode;
      return answerMenu();
    }
    if (stage == "name") {
      for (char c : plan.name) type(PcKey::plain(static_cast<std::uint8_t>(c)));
      return type(PcKey::plain(13));
    }
    if (stage == "escape") {
      ++log.highScoreVisits;
      return type(PcKey::plain(27));
    }
    log.shotFields.push_back("Schot:" + stage.substr(5));
    // stoi skips the blank in front of a one-digit number.
    fire(std::stoi(stage.substr(5)));
  }

  // A stage new at one look is answered at the next and then left alone while it stays, so its
  // keys are typed once. A change of stage clears the answer, which lets the menu be answered
  // again on a later visit.
  void look() {
    const std::string stage = waitingFor(machine.video().snapshot());
    if (stage != answered) answered.clear();
    if (!stage.empty() && stage == seen && stage != answered) {
      answer(stage);
      answered = stage;
    }
    seen = stage;
  }
};

// Each action schedules the next one, and its copy of the pointer keeps the player alive between
// looks.
void lookAgain(const std::shared_ptr<Player>& player) {
  player->machine.scheduleAction(player->machine.monotonicNs() + LOOK_EVERY_NS, [player] {
    player->look();
    lookAgain(player);
  });
}

}  // namespace

void playAlong(VirtualMachine& machine, const PlayerPlan& plan, PlayerLog& log) {
  lookAgain(std::make_shared<Player>(machine, plan, log));
}

}  // namespace vorkadel
