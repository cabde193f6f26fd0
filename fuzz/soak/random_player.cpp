/*
 * Plays the game by reading the virtual machine's screen at random moments and scheduling keys in
 * answer. playRandomly makes a Player and plans its first look, then returns; each look plans the
 * next, so the playing happens while the machine's clock runs. A look names the stage from the
 * texts on screen and answers it once it has been seen twice running. The caller's machine,
 * generator and tally are held by reference and must outlive the run.
 */
#include "fuzz/soak/random_player.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "platform/video/screen_picture.h"

namespace vorkadel {

namespace {

constexpr std::int64_t MS = 1'000'000;
constexpr int LOOKS_BEFORE_ANSWERING_AGAIN = 40;  // a key lost in a full buffer is typed again
constexpr std::array EDITOR_SCANS{scan::HOME,   scan::END,    scan::LEFT, scan::RIGHT,
                                  scan::INSERT, scan::DELETE, scan::UP,   scan::F1};

struct Player {
  VirtualMachine& machine;
  std::mt19937_64& random;
  int games = 0;
  SoakTally& tally;
  std::string seen;
  std::string answered;
  int looksSinceAnswer = 0;
  std::int64_t typeAt_ns = 0;

  bool chance(double probability) { return std::bernoulli_distribution(probability)(random); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // Keys go in a few milliseconds apart, as typed.
  void type(PcKey key) {
    // Counts from the later of the clock and the last planned key, which keeps the keys in order:
    // at 100 ms, gaps of 5 and 10 give 105 and 115.
    typeAt_ns = std::max(typeAt_ns, machine.monotonicNs()) + between(1, 30) * MS;
    machine.scheduleKey(typeAt_ns, key);
  }
  void typeChar(int code) { type(PcKey::plain(static_cast<std::uint8_t>(code))); }

  PcKey anyKey() {
    if (chance(0.3)) {
      return PcKey::special(
          EDITOR_SCANS[static_cast<std::size_t>(between(0, EDITOR_SCANS.size() - 1))]);
    }
    return PcKey::plain(static_cast<std::uint8_t>(between(1, 255)));
  }

  static std::string stageOf(const ScreenImage& image) {
    const std::vector<std::string> rows = textRows(image);
    const auto shows = [&rows](const char* text) {
      return std::any_of(rows.begin(), rows.end(), [text](const std::string& row) {
        return row.find(text) != std::string::npos;
      });
    };
    if (shows("MAAK UW KEUZE")) return "menu";
    if (rows[19].find("Voer uw naam in") != std::string::npos) return "name";
    if (rows[24].find("Druk op ESCAPE") != std::string::npos) {
      return shows("HOOGSTE SCORES") ? "scores" : "escape";
    }
    // Each shot is a stage of its own and so gets its own answer: "Schot:12" gives "shot 12". At
    // "Schot: 0" there is no stage and no answer.
    const std::string field = rows[24].substr(69, 8);
    if (field.starts_with("Schot:") && field != "Schot: 0") return "shot " + field.substr(6);
    return {};
  }

  void answerMenu() {
    const bool done = tally.highScoreVisits + tally.gamesAbandoned >= games;
    if (!done && chance(0.05)) return typeChar('2');
    if (chance(0.05)) type(anyKey());
    if (done) return typeChar('9');
    // Counted as the key is typed, not when a game is seen to begin.
    ++tally.gamesStarted;
    typeChar('1');
  }

  void fire() {
    if (chance(0.05)) type(anyKey());
    if (chance(0.003)) {
      ++tally.gamesAbandoned;
      return typeChar(27);
    }
    typeChar(' ');
  }

  // A name of any length, with editing keys and any byte; Enter or ESC stores it.
  void typeName() {
    ++tally.namesTyped;
    // One name in five gets 16 to 40 keys, more than the 15 bytes of NAME_LENGTH.
    const int keys = chance(0.2) ? between(16, 40) : between(0, 15);
    for (int i = 0; i < keys; ++i) {
      if (chance(0.2)) {
        type(PcKey::special(
            EDITOR_SCANS[static_cast<std::size_t>(between(0, EDITOR_SCANS.size() - 1))]));
      } else if (chance(0.05)) {
        typeChar(8);
      } else {
        typeChar(between(chance(0.5) ? 128 : 32, 255));
      }
    }
    typeChar(chance(0.8) ? 13 : 27);
  }

  void answer(const std::string& stage) {
    if (stage == "menu") return answerMenu();
    if (stage == "name") return typeName();
    if (stage == "scores") {
      if (chance(0.2)) type(anyKey());
      return typeChar(27);
    }
    if (stage == "escape") return typeChar(27);
    fire();
  }

  void look() {
    const std::string stage = stageOf(machine.video().snapshot());
    if (stage == "scores" && seen != "scores") ++tally.highScoreVisits;
    // A stage already answered is answered again at the 41st look after, when the count passes 40;
    // at 20 to 120 ms a look that is 0.8 to 4.9 seconds. A change of stage clears the answer at
    // once.
    if (stage != answered || ++looksSinceAnswer > LOOKS_BEFORE_ANSWERING_AGAIN) answered.clear();
    if (!stage.empty() && stage == seen && stage != answered) {
      answer(stage);
      answered = stage;
      looksSinceAnswer = 0;
    } else if (chance(0.01)) {
      type(anyKey());
    }
    seen = stage;
  }
};

void lookAgain(const std::shared_ptr<Player>& player) {
  const std::int64_t next_ns = player->machine.monotonicNs() + player->between(20, 120) * MS;
  // The action holds the shared pointer, so the Player lives as long as a look is planned.
  player->machine.scheduleAction(next_ns, [player] {
    player->look();
    lookAgain(player);
  });
}

}  // namespace

void playRandomly(VirtualMachine& machine, std::mt19937_64& random, int games, SoakTally& tally) {
  lookAgain(std::make_shared<Player>(Player{machine, random, games, tally, {}, {}, 0, 0}));
}

}  // namespace vorkadel
