// The game in English: each screen's texts in their cells, and a whole game that stores what
// the Dutch one stores.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/main_loop.h"
#include "app/start_up_display.h"
#include "platform/core/program_exit.h"
#include "platform/core/program_runner.h"
#include "scores/disk_error_box.h"
#include "scores/high_score_screen.h"
#include "screens/instructions.h"
#include "screens/title_menu.h"
#include "shooting/shot_scoring.h"
#include "shooting/target_screen.h"
#include "tests/game/game_harness.h"

namespace vorkadel {
namespace {

using test::Display;
using test::GameRig;

// A text the screen must show from a cell on; the rest of its row is blank.
struct Cells {
  int row = 1;
  int column = 1;
  std::string text;
};

// The rows of the cells, several texts of one row merged.
std::map<int, std::string> expectedRows(const std::vector<Cells>& cells) {
  // A row starts as 80 blanks the first time a cell names it, and later cells of that row write
  // into the same string: "VORKADEL" at column 3 fills positions 2 to 9, "(c) Vorkadel" at column
  // 67 positions 66 to 77.
  std::map<int, std::string> rows;
  for (const Cells& c : cells) {
    std::string& row = rows.try_emplace(c.row, std::string(80, ' ')).first->second;
    // The stretch replaced is as long as the text, which keeps the row at 80 columns; a text
    // running past column 80 would lengthen the string and match no screen row.
    row.replace(static_cast<std::size_t>(c.column - 1), c.text.size(), c.text);
  }
  return rows;
}

const std::string HEADER = "VORKADEL";
const std::string NOTICE = "(c) Vorkadel";
const std::vector<Cells> TOP_ROW = {{1, 3, HEADER}, {1, 67, NOTICE}};

std::vector<Cells> withTopRow(std::vector<Cells> cells) {
  cells.insert(cells.begin(), TOP_ROW.begin(), TOP_ROW.end());
  return cells;
}

// The screen as it stands half a second into the step, whose keys come one a second from a
// second in.
ScreenImage shownDuring(GameRig& rig, std::initializer_list<PcKey> keys,
                        const std::function<void()>& step) {
  ScreenImage shown;
  // The snapshot is taken while step() runs, half a second before the first key can change the
  // screen. The step must last at least that long in virtual time, because the action writes to a
  // local of this function.
  rig.vm.scheduleAction(rig.now_ns() + secondsNs(0.5), [&] { shown = rig.vm.video().snapshot(); });
  std::int64_t after_ns = secondsNs(1);
  for (const PcKey key : keys) {
    rig.typeAfter(after_ns, {key});
    after_ns += secondsNs(1);
  }
  step();
  return shown;
}

void writeTable(const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the game opens it.
  std::ofstream("VORKADEL.HS", std::ios::binary) << bytes;
}

std::string tableOf(const char* name, std::int32_t score) {
  // Name and score make a record of 15 + 4 = 19 bytes. The name may have at most 15 characters, as
  // a longer one would wrap the unsigned padding count.
  std::string record = std::string(name) + std::string(15 - std::string(name).size(), ' ');
  // Lowest byte first: 50 becomes 0x32 followed by three zero bytes.
  for (int shift = 0; shift < 32; shift += 8) record += static_cast<char>((score >> shift) & 0xFF);
  return record;
}

// Six entries of 50 points: a total of 0 stays out, one of 60 comes in at the top.
std::string fullTable() {
  std::string table;
  for (int i = 0; i < 6; ++i) table += tableOf("ANNA", 50);
  return table;
}

struct ScreenCase {
  const char* name;
  std::function<ScreenImage(GameRig&)> show;
  std::vector<Cells> cells;
  int nameFieldRow = 0;  // where the name field's cursor blinks in column 30: "_" or a space
};

const std::vector<ScreenCase>& screenCases() {
  // Built at the first call and kept, so the returned reference stays valid while the test goes
  // through the cases once for each adapter.
  static const std::vector<ScreenCase> CASES = {
      {"the title and its menu",
       [](GameRig& rig) {
         // The '1' arrives after the snapshot and only serves to let the menu return.
         return shownDuring(rig, {test::key('1')}, [&] { showTitleMenu(rig.pc); });
       },
       {{7, 32, " V O R K A D E L "},
        {9, 29, "  (c) Vorkadel-project  "},
        {15, 31, "1. Play Vorkadel"},
        {16, 31, "2. Instructions"},
        {17, 31, "9. Quit"},
        {20, 33, "MAKE YOUR CHOICE"}}},
      {"the instructions",
       [](GameRig& rig) {
         return shownDuring(rig, {test::ESC}, [&] { showInstructions(rig.pc); });
       },
       withTopRow({
           {5, 34, "INSTRUCTIONS"},
           {7, 3, "A target appears on the screen."},
           {9, 3, "You have 25 bullets to vorkadel at this target, and your aim is to score"},
           {10, 3, "as many points as you can."},
           {11, 3, "The bullseye scores 10 points, and each ring further out 1 point less."},
           {12, 3, "If you miss the target, you score nothing."},
           {14, 3, "The bullet strikes the moment you press the space bar."},
           {15, 3, "The moving dot shows you the spot where the bullet would strike"},
           {16, 3, "if you were to vorkadel at that moment."},
           {17, 3, "So try to vorkadel just when the dot is as close to the bullseye"},
           {18, 3, "as you can get it."},
           {20, 3, "You can stop a game at any moment with the ESCAPE key."},
           {22, 3, "We hope you have a lot of fun with VORKADEL."},
           {25, 3, "Press ESCAPE"},
       })},
      {"the target screen",
       [](GameRig& rig) {
         // Drawing waits for no key, so the screen is read directly after the call, with the score
         // and shot number of a fresh rig, both 0.
         drawTargetScreen(rig.pc, rig.vars.startUp, rig.vars.round);
         return rig.screen();
       },
       withTopRow({{25, 3, "Score:   0"}, {25, 70, "Shot: 0"}})},
      {"a shot of 10 points",
       [](GameRig& rig) {
         // The dot at the origin earns the full 10 points; the next case moves it far out on both
         // axes for the single point and the singular word.
         rig.vars.aimDot.dotX = 0;
         rig.vars.aimDot.dotY = 0;
         return shownDuring(rig, {}, [&] {
           scoreShot(rig.pc, rig.vars.startUp, rig.vars.aimDot, rig.vars.round);
         });
       },
       {{21, 36, "10 Points"}}},
      {"a shot of 1 point",
       [](GameRig& rig) {
         // No key is needed here, as the scoring ends by itself; its points stand for 0.7 s, so
         // the snapshot at 0.5 s catches them.
         rig.vars.aimDot.dotX = -120;
         rig.vars.aimDot.dotY = 130;
         return shownDuring(rig, {}, [&] {
           scoreShot(rig.pc, rig.vars.startUp, rig.vars.aimDot, rig.vars.round);
         });
       },
       {{21, 36, " 1 Point"}}},
      {"the high scores, a name asked for",
       [](GameRig& rig) {
         writeTable(fullTable());
         // 60 beats the six 50s, so the new entry takes row 11 with its name still blank, and only
         // five of the ANNA entries remain, on rows 12 to 16. ENTER then closes the name field and
         // ESC leaves the screen.
         rig.vars.round.totalScore = 60;
         return shownDuring(rig, {test::ENTER, test::ESC}, [&] {
           showHighScoreScreen(rig.pc, rig.vars.round, rig.vars.highScores);
         });
       },
       withTopRow({{7, 33, "HIGHEST SCORES"},
                   {11, 25, " 1."},
                   {11, 47, "     60"},
                   {12, 25, " 2."},
                   {12, 30, "ANNA"},
                   {12, 47, "     50"},
                   {13, 25, " 3."},
                   {13, 30, "ANNA"},
                   {13, 47, "     50"},
                   {14, 25, " 4."},
                   {14, 30, "ANNA"},
                   {14, 47, "     50"},
                   {15, 25, " 5."},
                   {15, 30, "ANNA"},
                   {15, 47, "     50"},
                   {16, 25, " 6."},
                   {16, 30, "ANNA"},
                   {16, 47, "     50"},
                   {20, 33, "Enter your name"}}),
       11},
      {"the high scores, the own total below them",
       [](GameRig& rig) {
         // The total keeps its starting value of 0, which does not enter the full table. No name
         // is asked for, one ESC is enough, and the own score stands on row 19 with its last digit
         // in column 53, like the scores above.
         writeTable(fullTable());
         return shownDuring(rig, {test::ESC}, [&] {
           showHighScoreScreen(rig.pc, rig.vars.round, rig.vars.highScores);
         });
       },
       withTopRow({{7, 33, "HIGHEST SCORES"},
                   {11, 25, " 1.  ANNA"},
                   {11, 47, "     50"},
                   {12, 25, " 2.  ANNA"},
                   {12, 47, "     50"},
                   {13, 25, " 3.  ANNA"},
                   {13, 47, "     50"},
                   {14, 25, " 4.  ANNA"},
                   {14, 47, "     50"},
                   {15, 25, " 5.  ANNA"},
                   {15, 47, "     50"},
                   {16, 25, " 6.  ANNA"},
                   {16, 47, "     50"},
                   {19, 25, " -.  Your score .....       0"},
                   {25, 3, "Press ESCAPE"}})},
      {"the disk error box of a missing file",
       [](GameRig& rig) {
         // This case writes no table, and the missing file is what brings up the box. Each of its
         // lines is 1 + 27 + 1 = 29 cells wide, from column 26 to 54.
         return shownDuring(rig, {test::ESC}, [&] {
           showHighScoreScreen(rig.pc, rig.vars.round, rig.vars.highScores);
         });
       },
       withTopRow({{7, 33, "HIGHEST SCORES"},
                   {11, 26, "\xC9" + std::string(27, '\xCD') + "\xBB"},
                   {12, 26, "\xBA" + std::string(27, ' ') + "\xBA"},
                   {13, 26, "\xBA" + std::string(27, ' ') + "\xBA"},
                   {14, 26, "\xBA   Score file not found    \xBA"},
                   {15, 26, "\xBA" + std::string(27, ' ') + "\xBA"},
                   {16, 26, "\xBA" + std::string(27, ' ') + "\xBA"},
                   {17, 26, "\xC8" + std::string(27, '\xCD') + "\xBC"},
                   {25, 3, "Press ESCAPE"}})},
  };
  return CASES;
}

// Each screen in English, on both adapters: the same cells as the Dutch texts, in their
// fields.
TEST(EnglishScreens, EachScreenShowsItsTextsInTheirCells) {
  for (const Display display : {Display::Cga, Display::Hercules}) {
    for (const ScreenCase& c : screenCases()) {
      // A new folder and rig for each case keep a table written by one case from being found by
      // the next, which the missing-file case depends on.
      TemporaryFolder folder;
      GameRig rig(display, Language::English);
      const ScreenImage shown = c.show(rig);
      // Only rows named by a cell are compared, but each of those over its full width, so stray
      // text beside an expected one fails.
      for (const auto& [row, text] : expectedRows(c.cells)) {
        std::string seen = textRow(shown, row);
        // Index 29 is column 30. The snapshot may fall in either phase of the blinking cursor, so
        // an underscore there counts as blank; cases without a name field keep row 0, which no
        // screen row matches.
        if (row == c.nameFieldRow && seen[29] == '_') seen[29] = ' ';
        EXPECT_EQ(seen, text) << c.name << ", row " << row
                              << (display == Display::Cga ? " (CGA)" : " (Hercules)");
      }
    }
  }
}

// The other two messages of the box, each in the middle of its frame.
TEST(EnglishScreens, TheDiskErrorBoxCentresEachMessage) {
  // The frame leaves 27 cells: 23 characters get 2 blanks on each side. With an odd remainder the
  // extra blank goes to the right, as for "Disk error" below: 10 characters, 8 blanks before and 9
  // after.
  EXPECT_EQ(diskErrorMessageLine(Language::English, error::PERMISSION_DENIED),
            "\xBA  Disk is write-protected  \xBA");
  // 61 stands for a code without a message of its own and gets the general text.
  EXPECT_EQ(diskErrorMessageLine(Language::English, 61), "\xBA        Disk error         \xBA");
  EXPECT_EQ(diskErrorMessageLine(Language::Dutch, error::FILE_NOT_FOUND),
            "\xBA   Bestand niet gevonden   \xBA");
}

// Without a graphics mode the start-up's messages stand on the text screen from row 1; C
// here as the fresh start shows it that still finds no Hercules mode after the driver.
TEST(EnglishScreens, TheStartUpMessagesStandOnTheTextScreen) {
  // The two flags say which files lie in the folder at the start; the rows are the message lines
  // expected from row 1 down.
  struct Case {
    const char* name;
    bool driverFile;
    bool ownExecutable;
    std::vector<std::string> rows;
  };
  const Case CASES[] = {
      {"A", false, true, {"File KWTHERC.COM not found"}},
      {"B", true, false, {"The program must be started from its own directory"}},
      {"C",
       true,
       true,
       {"Before you start this program, you must first run the program KWTHERC.COM",
        "(it adapts the game to the Hercules video system).",
        "KWTHERC.COM is on the original diskette that came with this program."}},
  };
  for (const Case& c : CASES) {
    TemporaryFolder folder;
    // The driver file may be empty: cases B and C get past the "not found" message with it.
    if (c.driverFile) folder.writeFile("KWTHERC.COM", "");
    if (c.ownExecutable) folder.writeFile("VORKADEL.EXE", "MZ");
    VirtualMachineSettings settings;
    settings.adapter = VideoAdapter::Hercules;
    settings.language = Language::English;
    VirtualMachine machine(settings);
    machine.setStartedAfterDriver(true);
    Pc pc(machine);
    GameVariables vars;
    std::vector<std::string> shown;
    // This has to be scheduled before the call below, which does not return normally; the rows are
    // collected while the message is still on the screen.
    machine.scheduleAction(secondsNs(4), [&] {
      for (int row = 1; row <= 4; ++row) shown.push_back(textRow(machine.video().snapshot(), row));
    });
    EXPECT_THROW(startUpDisplay(pc, vars.startUp, vars.lastError), ProgramEnd) << c.name;
    // Fewer than four rows would mean that the scheduled look never ran, and the loop below would
    // then index past the end.
    ASSERT_EQ(shown.size(), 4u) << c.name;
    for (std::size_t i = 0; i < 4; ++i) {
      // Rows after the message must be blank: case A has one text, so rows 2 to 4 are compared
      // with 80 spaces.
      const std::string text = i < c.rows.size() ? c.rows[i] : "";
      EXPECT_EQ(shown[i], text + std::string(80 - text.size(), ' ')) << c.name << ", row " << i + 1;
    }
  }
}

struct WholeGame {
  PlayerLog log;
  std::string table;
  int status = -1;
};

// Runs one complete game with the scripted player and returns what the player saw, the exit status
// and the raw bytes of the stored table. Only the language differs between calls, so two results
// can be compared directly.
WholeGame playWholeGame(Language language) {
  TemporaryFolder folder;
  // Six entries of 19 zero bytes, which a total above 0 is enough to enter; that makes the game
  // ask for a name.
  writeTable(std::string(6 * 19, '\0'));
  VirtualMachineSettings settings;
  settings.language = language;
  VirtualStart start(settings);
  WholeGame game;
  playAlong(start.vm, planWith([&](PlayerPlan& p) {
              // The player must read the language the machine speaks, or it would recognise no
              // screen and type nothing until the deadline.
              p.language = language;
              p.name = "ZOE";
            }),
            game.log);
  start.vm.setDeadline(secondsNs(600));
  std::ostringstream report;
  game.status = runProgramStart([&] { runVorkadel(start.game); }, report).status;
  // Read before the function returns, while the temporary folder still exists; the stream-buffer
  // iterators copy every byte, blanks and zeros included.
  std::ifstream file("VORKADEL.HS", std::ios::binary);
  game.table.assign(std::istreambuf_iterator<char>(file), {});
  return game;
}

// The language changes the words only: the same shots, points and stored table.
TEST(EnglishGame, AWholeGameStoresTheTableTheDutchGameStores) {
  const WholeGame dutch = playWholeGame(Language::Dutch);
  const WholeGame english = playWholeGame(Language::English);
  EXPECT_EQ(english.status, 0);
  // An assertion, because front() and back() below need a list that is not empty.
  ASSERT_EQ(english.log.shotFields.size(), 25u);
  EXPECT_EQ(english.log.shotFields.front(), "Shot: 1");
  EXPECT_EQ(english.log.shotFields.back(), "Shot:25");
  EXPECT_EQ(english.log.highScoreVisits, 1);
  // The random generator is unseeded, so both games run through the same shots and must earn the
  // same points.
  EXPECT_EQ(english.log.pointsShown, dutch.log.pointsShown);
  ASSERT_EQ(dutch.table.size(), 6u * 19);
  // The first entry is the player's, its name padded to 15 characters; this shows that the game
  // stored something before the two tables are compared.
  EXPECT_EQ(dutch.table.substr(0, 15), "ZOE            ");
  EXPECT_EQ(english.table, dutch.table);
}

}  // namespace
}  // namespace vorkadel
