/*
 * Runs whole visits to the high-score screen with typed keys on a simulated clock and compares the
 * screen and the file afterwards. The small builders at the top spell out the expected rows cell
 * by cell, and the case list pairs each file with a total, a typed name, the window and the file
 * after the save. Further tests look at the headings, the prompts and the frame bars on two
 * displays, and at keys pressed too early or not wanted. Keys are scheduled before the screen is
 * run, since the run plays them back.
 */
#include "scores/high_score_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/speaker.h"
#include "tests/scores/score_test_rig.h"

namespace vorkadel {
namespace {

using namespace std::string_literals;
using test::Bytes;
using test::concat;
using test::MS;
using test::recordBytes;

// The table's window on the screen: columns 25 to 59 of rows 11 to 20.
constexpr int WINDOW_COLUMN = 25;
constexpr std::size_t WINDOW_WIDTH = 35;
constexpr int FIRST_WINDOW_ROW = 11;
constexpr int LAST_WINDOW_ROW = 20;
const std::string BLANK(WINDOW_WIDTH, ' ');
// A file shorter than the table is completed with zero bytes, so these names hold zeros and not
// spaces; the comparison tells the two apart.
const std::string ZERO_NAME(NAME_LENGTH, '\0');

std::string padded(std::string text) {
  text.resize(WINDOW_WIDTH, ' ');
  return text;
}

std::string rightJustified(const std::string& text, std::size_t width) {
  // The test on the width keeps the unsigned subtraction from wrapping round. A text wider than
  // the field, such as %10000000 in 7 cells, comes back whole.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// A ranked row as the table prints it: rank, point, name (15 characters), score.
std::string entryRow(int rank, std::string name, std::string score) {
  name.resize(NAME_LENGTH, ' ');
  // Five cells of rank, 15 of name, 2 spaces and 7 of score make 29; the other 6 are blank. A
  // wider score runs on to the right: %-2147483648 takes 12 cells and ends in cell 34.
  return padded(" " + std::to_string(rank) + ".  " + name + "  " + rightJustified(score, 7));
}
std::string entryRow(int rank, const std::string& name, std::int32_t score) {
  return entryRow(rank, name, std::to_string(score));
}
std::string hiddenRow(int rank, std::int32_t score) {
  return entryRow(rank, "", score);
}
std::string ownScoreRow(std::int32_t total) {
  // The text before the number is 22 cells long, as in a ranked row, so both kinds of score end in
  // the same column.
  return padded(" -.  Uw score ....... " + rightJustified(std::to_string(total), 7));
}

// Seven rows for screen rows 11 to 17, each 29 cells wide behind one space. The message brings its
// own sides and stands fourth, on row 14.
std::vector<std::string> boxRows(const std::string& message) {
  const std::string top = "\xC9" + std::string(27, '\xCD') + "\xBB";
  const std::string empty = "\xBA" + std::string(27, ' ') + "\xBA";
  const std::string bottom = "\xC8" + std::string(27, '\xCD') + "\xBC";
  return {padded(" " + top),   padded(" " + empty), padded(" " + empty), padded(" " + message),
          padded(" " + empty), padded(" " + empty), padded(" " + bottom)};
}

// Rows 11 to 16, then 17 to 20 blank, unless given.
std::vector<std::string> tableWindow(std::vector<std::string> rows) {
  rows.resize(LAST_WINDOW_ROW - FIRST_WINDOW_ROW + 1, BLANK);
  return rows;
}
std::vector<std::string> withOwnScore(std::vector<std::string> rows, std::int32_t total) {
  // The rows are filled up first because index 8, for row 19, lies beyond the six entries.
  rows = tableWindow(std::move(rows));
  rows[19 - FIRST_WINDOW_ROW] = ownScoreRow(total);
  return rows;
}

Bytes zeros(std::size_t count) {
  return Bytes(count, 0);
}
// Each record is 15 bytes of name and 4 of score, so six make 114 bytes.
Bytes sixRecords(std::initializer_list<std::pair<const char*, std::int32_t>> entries) {
  Bytes all;
  for (const auto& [name, score] : entries) all = concat({all, recordBytes(name, score)});
  return all;
}

struct ScreenCase {
  const char* what;
  // No value and an empty value differ: the first gives only the box, the second a table of zeros.
  std::optional<Bytes> file;  // nothing: no file
  std::int16_t totalScore = 0;
  // An empty name still presses Enter and stores 15 spaces; no value sends no key.
  std::optional<std::string> typed;  // the name typed, then Enter; nothing: no name is asked
  std::vector<std::string> window;
  std::optional<Bytes> fileAfter;
};

std::vector<ScreenCase> screenCases() {
  const Bytes sortExample =
      sixRecords({{"A", 90}, {"B", 80}, {"C", 80}, {"D", 70}, {"E", 60}, {"F", 50}});
  const Bytes withTail =
      concat({sixRecords({{"G", 60}, {"H", 50}, {"I", 40}, {"J", 30}, {"K", 20}, {"L", 10}}),
              test::bytesOf("TAIL\0\xFF xyz"s)});
  // Seven cells hold 9999999 but not 10000000, which is printed whole with a % before it, as are
  // the two limits. The total of 32767 equals LAST and so leaves this unsorted table as it is.
  const Bytes extremes = sixRecords({{"NEG", -1},
                                     {"MIN", INT32_MIN},
                                     {"MAX", INT32_MAX},
                                     {"BIG", 9999999},
                                     {"WIDE", 10000000},
                                     {"LAST", 32767}});
  // 19 + 19 + 12 bytes. The third record breaks off inside its name, so 3 zeros complete the name
  // and 4 the score; with 57 for three more records the save adds 64.
  const Bytes fifty =
      concat({recordBytes("ALICE", 300), recordBytes("BOB", 200), test::bytesOf("CAROLINE1234")});
  // The s suffix keeps the zero byte in the middle of the literal; as a plain C string the name
  // would end there.
  const Bytes controls = concat({recordBytes("\a\b\t\n\r\x1B\0\xFF\xE1 end"s, 5), zeros(5 * 19)});
  const Bytes oneMarked = sixRecords(
      {{"ANNA", 50}, {"KWTTIJDELIJKabc", 40}, {"C", 30}, {"D", 20}, {"E", 15}, {"F", 10}});
  // The one name typed goes to the entry with 70, and the file keeps the mark on the one with 90.
  const Bytes twoMarked = sixRecords(
      {{"KWTTIJDELIJK", 90}, {"X", 80}, {"KWTTIJDELIJK", 70}, {"Y", 60}, {"Z", 50}, {"W", 40}});
  const Bytes unsorted =
      sixRecords({{"A", 10}, {"B", 30}, {"C", 20}, {"D", 5}, {"E", 5}, {"F", 70}});
  // With 114 bytes of FF each score is -1, so a total of 0 ranks: it replaces entry six and
  // changes places with entry one. The five old records behind it are 95 bytes.
  return {
      {"no file: only the box, no file made", std::nullopt, 50, std::nullopt,
       tableWindow(boxRows(test::BOX_NOT_FOUND)), std::nullopt},
      {"empty file, total 0 does not qualify", Bytes{}, 0, std::nullopt,
       withOwnScore(
           {entryRow(1, ZERO_NAME, 0), entryRow(2, ZERO_NAME, 0), entryRow(3, ZERO_NAME, 0),
            entryRow(4, ZERO_NAME, 0), entryRow(5, ZERO_NAME, 0), entryRow(6, ZERO_NAME, 0)},
           0),
       zeros(114)},
      {"empty file, total 1 takes entry 1", Bytes{}, 1, "AB",
       tableWindow({entryRow(1, "AB", 1), entryRow(2, ZERO_NAME, 0), entryRow(3, ZERO_NAME, 0),
                    entryRow(4, ZERO_NAME, 0), entryRow(5, ZERO_NAME, 0),
                    entryRow(6, ZERO_NAME, 0)}),
       concat({recordBytes("AB", 1), zeros(95)})},
      {"50 bytes: record 3 cut short, completed with zeros", fifty, 0, std::nullopt,
       withOwnScore({entryRow(1, "ALICE", 300), entryRow(2, "BOB", 200),
                     entryRow(3, "CAROLINE1234\0\0\0"s, 0), entryRow(4, ZERO_NAME, 0),
                     entryRow(5, ZERO_NAME, 0), entryRow(6, ZERO_NAME, 0)},
                    0),
       concat({fifty, zeros(64)})},
      {"114 bytes: equal old scores passed by the new one swap", sortExample, 85, "NEW",
       tableWindow({entryRow(1, "A", 90), entryRow(2, "NEW", 85), entryRow(3, "C", 80),
                    entryRow(4, "B", 80), entryRow(5, "D", 70), entryRow(6, "E", 60)}),
       sixRecords({{"A", 90}, {"NEW", 85}, {"C", 80}, {"B", 80}, {"D", 70}, {"E", 60}})},
      {"tail kept, total equal to entry 6: saved unchanged", withTail, 10, std::nullopt,
       withOwnScore({entryRow(1, "G", 60), entryRow(2, "H", 50), entryRow(3, "I", 40),
                     entryRow(4, "J", 30), entryRow(5, "K", 20), entryRow(6, "L", 10)},
                    10),
       withTail},
      {"tail kept after a new entry", withTail, 11, "Z",
       tableWindow({entryRow(1, "G", 60), entryRow(2, "H", 50), entryRow(3, "I", 40),
                    entryRow(4, "J", 30), entryRow(5, "K", 20), entryRow(6, "Z", 11)}),
       concat({sixRecords({{"G", 60}, {"H", 50}, {"I", 40}, {"J", 30}, {"K", 20}, {"Z", 11}}),
               test::bytesOf("TAIL\0\xFF xyz"s)})},
      {"FF FF FF FF reads as -1; Enter at once stores 15 spaces", Bytes(114, 0xFF), 0, "",
       tableWindow(
           {entryRow(1, "", 0), entryRow(2, std::string(15, '\xFF'), -1),
            entryRow(3, std::string(15, '\xFF'), -1), entryRow(4, std::string(15, '\xFF'), -1),
            entryRow(5, std::string(15, '\xFF'), -1), entryRow(6, std::string(15, '\xFF'), -1)}),
       concat({recordBytes("", 0), Bytes(95, 0xFF)})},
      {"scores too wide for the picture, shown in file order", extremes, 32767, std::nullopt,
       withOwnScore({entryRow(1, "NEG", -1), entryRow(2, "MIN", "%-2147483648"),
                     entryRow(3, "MAX", "%2147483647"), entryRow(4, "BIG", 9999999),
                     entryRow(5, "WIDE", "%10000000"), entryRow(6, "LAST", 32767)},
                    32767),
       extremes},
      {"unsorted: entry 6 replaced whatever its score, then sorted", unsorted, 71, "X",
       tableWindow({entryRow(1, "X", 71), entryRow(2, "B", 30), entryRow(3, "C", 20),
                    entryRow(4, "A", 10), entryRow(5, "E", 5), entryRow(6, "D", 5)}),
       sixRecords({{"X", 71}, {"B", 30}, {"C", 20}, {"A", 10}, {"E", 5}, {"D", 5}})},
      {"names print as glyphs, control bytes included", controls, 0, std::nullopt,
       withOwnScore({entryRow(1, "\a\b\t\n\r\x1B\0\xFF\xE1 end"s, 5), entryRow(2, ZERO_NAME, 0),
                     entryRow(3, ZERO_NAME, 0), entryRow(4, ZERO_NAME, 0),
                     entryRow(5, ZERO_NAME, 0), entryRow(6, ZERO_NAME, 0)},
                    0),
       controls},
      {"a marked entry is asked for although the total did not qualify", oneMarked, 0, "BEN",
       tableWindow({entryRow(1, "ANNA", 50), entryRow(2, "BEN", 40), entryRow(3, "C", 30),
                    entryRow(4, "D", 20), entryRow(5, "E", 15), entryRow(6, "F", 10)}),
       sixRecords({{"ANNA", 50}, {"BEN", 40}, {"C", 30}, {"D", 20}, {"E", 15}, {"F", 10}})},
      {"two marked entries: the later is edited, the earlier stays hidden", twoMarked, 0, "CARL",
       tableWindow({hiddenRow(1, 90), entryRow(2, "X", 80), entryRow(3, "CARL", 70),
                    entryRow(4, "Y", 60), entryRow(5, "Z", 50), entryRow(6, "W", 40)}),
       sixRecords(
           {{"KWTTIJDELIJK", 90}, {"X", 80}, {"CARL", 70}, {"Y", 60}, {"Z", 50}, {"W", 40}})},
  };
}

std::string visible(const std::string& text) {
  std::string shown;
  for (const char byte : text) {
    // A plain char may be signed, and 0xFF would then be -1 and print as a negative number.
    const auto c = static_cast<unsigned char>(byte);
    shown += (c >= 32 && c < 127) ? std::string(1, char(c)) : "\\x" + std::to_string(c);
  }
  return shown;
}

TEST(HighScoreScreen, FixtureFilesGiveTheirScreenAndFile) {
  for (const ScreenCase& c : screenCases()) {
    SCOPED_TRACE(c.what);
    test::TemporaryFolder directory;
    if (c.file) test::writeBytes("VORKADEL.HS", *c.file);
    test::ScoreRig rig;
    rig.vars.round.totalScore = c.totalScore;
    std::vector<PcKey> keys;
    if (c.typed) {
      keys = test::keysFor(*c.typed);
      keys.push_back(PcKey::plain(13));
    }
    // Typing starts at 1000 ms, when the editor is waiting, because keys pressed too early are
    // dropped. The second added after the last key leaves time for the save before the visit is
    // ended.
    const std::int64_t typedEnd_ns = rig.typeKeys(1000 * MS, keys);
    rig.runScreen(typedEnd_ns + 1000 * MS);

    for (int row = FIRST_WINDOW_ROW; row <= LAST_WINDOW_ROW; ++row) {
      const std::string shown = rig.cells(row, WINDOW_COLUMN, WINDOW_WIDTH);
      const std::string& expected = c.window[static_cast<std::size_t>(row - FIRST_WINDOW_ROW)];
      EXPECT_EQ(shown, expected) << "row " << row << "\n shown    " << visible(shown)
                                 << "\n expected " << visible(expected);
    }
    EXPECT_EQ(test::readBytes("VORKADEL.HS"), c.fileAfter);
  }
}

struct FrameCase {
  test::Display display;
  int topBar_y, bottomBar_y, left_x, right_x;  // the bars' pixels for x -495 to 495
};

TEST(HighScoreScreen, HeaderPromptsAndFrameBars) {
  for (const FrameCase& c : {FrameCase{test::Display::Cga, 12, 187, 3, 636},
                             FrameCase{test::Display::Hercules, 21, 326, 4, 715}}) {
    SCOPED_TRACE(c.display == test::Display::Cga ? "CGA" : "Hercules");
    test::TemporaryFolder directory;
    // The empty file reads as zeros, so a total of 3 ranks first and the name prompt appears.
    test::writeBytes("VORKADEL.HS", {});
    test::ScoreRig rig(hostSystemCalls(), c.display);
    rig.vars.round.totalScore = 3;
    std::string namePrompt;
    // Read at 900 ms, before the first key at 1000 ms, since the prompt is gone once the name is
    // entered.
    rig.vm.scheduleAction(900 * MS, [&] { namePrompt = rig.cells(20, 33, 15); });
    const std::int64_t typedEnd_ns = rig.typeKeys(1000 * MS, {PcKey::plain(13)});
    const std::vector<std::string> beforeEscape = rig.runScreen(typedEnd_ns + 1000 * MS);

    EXPECT_EQ(namePrompt, "Voer uw naam in");
    EXPECT_EQ(rig.cells(20, 30, 25), std::string(25, ' '));
    ASSERT_EQ(beforeEscape.size(), 25u);
    // These rows count from 0, so 24 is screen row 25 and offset 2 is column 3. The rig's own
    // row(25) counts from 1 and is read after ESC, when the line is blank.
    EXPECT_EQ(beforeEscape[24].substr(2, 14), "Druk op ESCAPE");
    EXPECT_EQ(rig.row(25), std::string(80, ' '));
    const std::string top = rig.row(1);
    EXPECT_EQ(top.substr(2, 8), "VORKADEL");
    EXPECT_EQ(top.substr(66, 12), MAKERS_NOTICE_SHORT);
    EXPECT_EQ(rig.cells(7, 33, 14), "HOOGSTE SCORES");

    // One pixel row each, under the top text row and above the bottom one.
    const ScreenImage image = rig.vm.video().snapshot();
    for (int y : {c.topBar_y, c.bottomBar_y}) {
      // Stops at the first dark pixel instead of reporting hundreds. The checks below show that
      // the bar ends exactly at left_x and right_x and is one pixel high.
      for (int x = c.left_x; x <= c.right_x; ++x) ASSERT_EQ(image.pixel(x, y), 1) << x << "," << y;
      EXPECT_EQ(image.pixel(c.left_x - 1, y), 0);
      EXPECT_EQ(image.pixel(c.right_x + 1, y), 0);
      EXPECT_EQ(image.pixel(320, y - 1), 0);
      EXPECT_EQ(image.pixel(320, y + 1), 0);
    }
  }
}

TEST(HighScoreScreen, TypedAheadKeysAreDroppedAndOnlyEscEndsTheWait) {
  test::TemporaryFolder directory;  // no file: the screen goes straight to the prompt
  test::ScoreRig rig;
  // Both keys are pressed before the screen waits for one; an ESC that was kept would end the
  // visit at once.
  rig.vm.scheduleKeys(0, {PcKey::plain(27), PcKey::plain('x')});
  // Three keys that are not ESC, so three tones follow and the wait goes on until 2000 ms.
  rig.typeKeys(500 * MS, {PcKey::plain('y'), PcKey::special(scan::F1), PcKey::plain(13)});
  rig.runScreen(2000 * MS);

  EXPECT_GE(rig.vm.monotonicNs(), 2000 * MS);
  const std::vector<ScheduledTone>& tones = rig.vm.toneLog();
  ASSERT_EQ(tones.size(), 3u);
  for (const ScheduledTone& tone : tones) {
    EXPECT_EQ(tone.freq_hz, 200);
    EXPECT_EQ(tone.periods, tonePeriods(2));
    // A tone before 500 ms would mean that a key from time 0 had been taken as a wrong one.
    EXPECT_GE(tone.start_ns, 500 * MS);
  }
}

}  // namespace
}  // namespace vorkadel
