#include "scores/name_editor.h"

#include <string_view>

#include "game/clock_wait.h"
#include "scores/name_field.h"

namespace vorkadel {

namespace {

constexpr std::int16_t FIELD_COLUMN = 30;
constexpr Single CURSOR_ON_SECONDS = 0.1f;
constexpr Single BLINK_CYCLE_SECONDS = 0.2f;
constexpr std::string_view CURSOR_MARK = "_";

class NameEditor {
 public:
  NameEditor(Pc& pc, std::int16_t slot)
      : pc_(pc), row_(static_cast<std::int16_t>(FIRST_TABLE_ROW + slot)) {}

  void run() {
    printField();
    placeCursor();
    for (;;) {
      const NameKeyOutcome outcome = applyNameKey(field_, waitForKey());
      if (outcome.ends) break;
      if (outcome.changed) printField();
      placeCursor();
    }
  }

  const NameField& field() const { return field_; }

  void printField() {
    pc_.screen.locateText(row_, FIELD_COLUMN, 0);
    pc_.screen.printText(nameText(field_.text), false);
  }

 private:
  void placeCursor() {
    pc_.screen.locateText(row_, static_cast<std::int16_t>(FIELD_COLUMN - 1 + field_.cursorPos),
                               1);
  }

  void printAtCursor(std::string_view text) {
    placeCursor();
    pc_.screen.printText(text, false);
  }

  // Keys are read only between blink cycles: one typed during a cycle waits for its end.
  std::int16_t waitForKey() {
    for (;;) {
      const std::string key = pc_.keyboard.pollKey();
      if (!key.empty()) return nameKeyCode(key);
      runBlinkCycle();
    }
  }

  // "_" for a tenth of a second, then the real character for the next tenth.
  void runBlinkCycle() {
    const Single t0 = pc_.clock.clockSeconds();
    printAtCursor(CURSOR_MARK);
    waitClockSecondsFrom(pc_.clock, t0, CURSOR_ON_SECONDS);
    const auto under = static_cast<char>(field_.underCursor());
    printAtCursor(std::string_view(&under, 1));
    waitClockSecondsFrom(pc_.clock, t0, BLINK_CYCLE_SECONDS);
  }

  Pc& pc_;
  std::int16_t row_ = FIRST_TABLE_ROW;
  NameField field_;
};

}  // namespace

void enterPlayerName(Pc& pc, HighScores& highScores) {
  const std::int16_t slot = highScores.editSlot;
  // Only the high-score screen calls the editor, always with an entry's number.
  if (slot < 1 || slot > static_cast<std::int16_t>(HIGH_SCORE_ENTRIES)) return;
  NameEditor editor(pc, slot);
  editor.run();
  highScores.highScoreTable[static_cast<std::size_t>(slot - 1)].name = editor.field().text;
  editor.printField();
}

}  // namespace vorkadel
