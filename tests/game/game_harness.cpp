/*
 * Plays the game from the outside: a look scheduled every 50 ms of virtual time takes a snapshot,
 * works out from its words what the screen waits for, and schedules the keys the plan gives as an
 * answer. Each look also records newly shown points in the log. A stage is answered once it has
 * stood for two looks in a row, and not again until the screen has changed. The machine and the
 * log are used by reference and must outlive the looks.
 */
#include "tests/game/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vorkadel {

int countTones(const VirtualMachine& machine, std::int32_t freq_hz, std::int32_t periods) {
  const auto& log = machine.toneLog();
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const ScheduledTone& tone) {
    return tone.freq_hz == freq_hz && tone.periods == periods;
  }));
}

namespace {

constexpr std::int64_t LOOK_EVERY_NS = 50'000'000;

// The words by which the player knows what a screen waits for, in each language the game
// speaks.
struct ScreenWords {
  std::string menu;
  std::string name;
  std::string escape;
  std::string shot;
  std::string points;
};
const ScreenWords DUTCH_WORDS{"MAAK UW KEUZE", "Voer uw naam in", "Druk op ESCAPE",
                              "Schot:", "Punt"};
const ScreenWords ENGLISH_WORDS{"MAKE YOUR CHOICE", "Enter your name", "Press ESCAPE",
                                "Shot:", "Point"};
// The points stand for 0.7 s and the first pause then lasts 1 s, so 1.5 s after the shot falls
// inside that pause.
constexpr std::int64_t PAUSE_KEYS_DELAY_NS = 1'500'000'000;  // into the first pause

struct Player {
  Player(VirtualMachine& m, const PlayerPlan& p, PlayerLog& l)
      : machine(m),
        plan(p),
        log(l),
        words(p.language == Language::English ? ENGLISH_WORDS : DUTCH_WORDS) {}

  VirtualMachine& machine;
  PlayerPlan plan;
  PlayerLog& log;
  const ScreenWords& words;
  std::size_t menuVisits = 0;
  std::string seen;      // what the screen waited for at the last look
  std::string answered;  // what the player last answered
  bool pointsSeen = false;

  // What the screen is waiting for: "menu", "name", "escape", "shot N" or nothing.
  std::string waitingFor(const ScreenImage& image) const {
    if (screenShows(image, words.menu)) return "menu";
    if (textRow(image, 20).find(words.name) != std::string::npos) return "name";
    if (textRow(image, 25).find(words.escape) != std::string::npos) return "escape";
    // The field starts in column 70 and holds the word plus two digits: 8 characters for "Schot:",
    // 7 for "Shot:".
    const std::string field = textRow(image, 25).substr(69, words.shot.size() + 2);
    // Shot 0 is what the freshly drawn target screen shows, before there is a shot to fire.
    if (field.starts_with(words.shot) && field != words.shot + " 0") {
      return "shot " + field.substr(words.shot.size());
    }
    return {};
  }

  void type(PcKey key) { machine.scheduleKey(machine.monotonicNs(), key); }

  void answerMenu() {
    // Once the planned choices are used up, '9' quits, so the program comes to an end.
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
    // Typed at the same moment as the SPACE, so that it is already waiting when the scoring runs.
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
    log.shotFields.push_back(words.shot + stage.substr(5));
    // Cutting off "shot " leaves two characters, such as " 7", whose leading blank std::stoi
    // skips.
    fire(std::stoi(stage.substr(5)));
  }

  // The points stand on row 21 from column 36 for 0.7 s after each shot.
  void notePoints(const ScreenImage& image) {
    const std::string points = textRow(image, 21).substr(35, 9);
    const bool shown = points.find(words.points) != std::string::npos;
    // The points stay up for several looks; only the first counts, and a look without them makes
    // ready for the next shot.
    if (shown && !pointsSeen) log.pointsShown.push_back(std::stoi(points.substr(0, 2)));
    pointsSeen = shown;
  }

  void look() {
    const ScreenImage image = machine.video().snapshot();
    notePoints(image);
    const std::string stage = waitingFor(image);
    // Forgetting the answer when the stage changes lets a later visit to the same screen be
    // answered again.
    if (stage != answered) answered.clear();
    if (!stage.empty() && stage == seen && stage != answered) {
      answer(stage);
      answered = stage;
    }
    seen = stage;
  }
};

void lookAgain(const std::shared_ptr<Player>& player) {
  // Each look schedules the next, and the captured pointer keeps the player alive between them.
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
