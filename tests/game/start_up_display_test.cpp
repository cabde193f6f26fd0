/*
 * Runs startUpDisplay on a virtual machine for the different ways it can go. With CGA, or Hercules
 * and a resident driver, it selects a screen mode and fills the start-up variables; otherwise it
 * shows a message, waits and throws ProgramEnd. Each test makes its TemporaryFolder before the
 * start, since the files found there decide which message appears. A look at the screen during the
 * wait has to be scheduled in virtual time beforehand, because the call does not come back until
 * the wait is over.
 */
#include "app/start_up_display.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/speed_calibration.h"
#include "platform/core/program_exit.h"
#include "tests/game/game_harness.h"

namespace vorkadel {
namespace {

VirtualMachineSettings herculesSettings(bool driverResident) {
  VirtualMachineSettings settings;
  settings.adapter = VideoAdapter::Hercules;
  settings.herculesDriverResident = driverResident;
  return settings;
}

TEST(StartUpDisplay, ChoosesTheCgaModeWhenTheAdapterOffersIt) {
  TemporaryFolder folder;
  VirtualStart start;
  startUpDisplay(start.pc, start.vars.startUp, start.vars.lastError);
  EXPECT_EQ(start.pc.screen.mode(), 2);
  EXPECT_EQ(start.vars.startUp.speedFactor, 1.0f);
  EXPECT_EQ(start.vars.startUp.circleAspect, 0.301f);
  // The virtual counting loop costs 1 us a pass: 10000 passes take 0.01 s.
  EXPECT_EQ(start.vars.startUp.delayCount, delayCountFor(0.01));
  EXPECT_DOUBLE_EQ(start.pc.countingLoop.passNs(), 1000);
  EXPECT_EQ(start.vars.lastError, 0);
  EXPECT_FALSE(start.pc.errors.capturing());
}

TEST(StartUpDisplay, ChoosesTheHerculesModeWithTheDriverResident) {
  TemporaryFolder folder;
  VirtualStart start(herculesSettings(true));
  startUpDisplay(start.pc, start.vars.startUp, start.vars.lastError);
  EXPECT_EQ(start.pc.screen.mode(), 3);
  EXPECT_EQ(start.vars.startUp.speedFactor, 1.15f);
  EXPECT_EQ(start.vars.startUp.circleAspect, 0.49f);
  EXPECT_EQ(start.vars.startUp.delayCount, delayCountFor(0.0115));  // N = 11500
  EXPECT_DOUBLE_EQ(start.pc.countingLoop.passNs(), 1000);
  EXPECT_EQ(start.vars.lastError, 0);
}

// The dot is a filled circle of radius 3 beside the centre: the screen holds it, the sprite
// holds its image, and nothing else is lit.
TEST(StartUpDisplay, CapturesTheDotImageAndLeavesOnlyTheDotOnTheScreen) {
  TemporaryFolder folder;
  VirtualStart start;
  startUpDisplay(start.pc, start.vars.startUp, start.vars.lastError);
  const ScreenImage image = start.vm.video().snapshot();
  const auto lit = std::count(image.pixels.begin(), image.pixels.end(), 1);
  EXPECT_GT(lit, 4);
  EXPECT_LT(lit, 81);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y) == 0) continue;
      // Allows lit pixels at x 314 to 330 and y 96 to 104 only.
      EXPECT_NEAR(x, 322, 8) << "lit pixel at " << x << "," << y;
      EXPECT_NEAR(y, 100, 4) << "lit pixel at " << x << "," << y;
    }
  }
  // The first two words are left out, so that whatever they hold cannot make a sprite without any
  // lit dot pass the check.
  EXPECT_TRUE(std::any_of(start.vars.startUp.dotSprite.begin() + 2,
                          start.vars.startUp.dotSprite.end(),
                          [](std::uint16_t word) { return word != 0; }));
}

struct StopCase {
  const char* name;
  bool driverFile;
  bool ownExecutable;
  std::vector<std::string> rows;
  double wait_s;
};

// Neither mode: the message stands on the text screen for its time, then a cleared screen and
// the end with status 0. Keys typed meanwhile do not shorten it.
TEST(StartUpDisplay, WithoutGraphicsShowsItsMessageForItsTimeAndEnds) {
  // A lacks the driver file, B lacks the executable in the folder, and C has both but finds no
  // interpreter, since COMSPEC names one that does not exist.
  const StopCase CASES[] = {
      {"A: no driver", false, true, {"Bestand KWTHERC.COM niet gevonden"}, 5},
      {"B: not in its own folder",
       true,
       false,
       {"Programma moet gestart worden vanuit eigen subdirectory"},
       5},
      {"C: the interpreter cannot start",
       true,
       true,
       {"V\xA2\xA2r het starten van dit programma moet U eerst het programma KWTHERC.COM",
        "draaien (aanpassing voor Hercules videosysteem).",
        "Het programma KWTHERC.COM staat op de originele diskette bij dit programma."},
       10},
  };
  for (const StopCase& c : CASES) {
    TemporaryFolder folder;
    if (c.driverFile) folder.writeScript("KWTHERC.COM", "exit 0\n");
    if (c.ownExecutable) folder.writeFile("VORKADEL.EXE", "MZ");
    setenv("COMSPEC", "/no/such/interpreter", 1);
    VirtualStart start(herculesSettings(false));
    std::vector<std::string> shown;
    start.vm.scheduleKey(secondsNs(1), PcKey::plain(27));
    // Runs inside startUpDisplay's wait, 0.1 s before it is over: at 4.9 s for a wait of 5 s. The
    // lambda holds shown and start by reference, and both outlive the call.
    start.vm.scheduleAction(secondsNs(c.wait_s - 0.1), [&] {
      const ScreenImage image = start.vm.video().snapshot();
      // Reads one row more than the message has, to check below that the row under it is blank.
      for (std::size_t row = 1; row <= c.rows.size() + 1; ++row) {
        shown.push_back(textRow(image, static_cast<int>(row)));
      }
    });
    EXPECT_THROW(startUpDisplay(start.pc, start.vars.startUp, start.vars.lastError), ProgramEnd)
        << c.name;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      // \xA2 is the ó of code page 437, one byte for one screen column, so size() is the width of
      // the text and the blanks fill the row to 80. If the scheduled look never ran, at() throws
      // instead of reading an empty vector.
      EXPECT_EQ(shown.at(i), c.rows[i] + std::string(80 - c.rows[i].size(), ' ')) << c.name;
    }
    EXPECT_EQ(shown.back(), std::string(80, ' ')) << c.name;
    const double ended_s = double(start.vm.monotonicNs()) / NS_PER_SECOND;
    // This lower bound shows that the Esc key sent at 1 s did not cut the wait short.
    EXPECT_GT(ended_s, c.wait_s) << c.name;
    EXPECT_LT(ended_s, c.wait_s + 0.2) << c.name;
    const ScreenImage end = start.vm.video().snapshot();
    EXPECT_EQ(end.mode, 0) << c.name;
    EXPECT_EQ(textRow(end, 1), std::string(80, ' ')) << c.name;
  }
}

// The wait takes the clock's difference as an absolute value: at midnight the clock falls back
// to 0 and the message ends early.
TEST(StartUpDisplay, AMessageWaitThatSpansMidnightEndsWhenTheClockWraps) {
  TemporaryFolder folder;
  VirtualMachineSettings settings = herculesSettings(false);
  // The clock starts at 23:59:58, so midnight comes after 2 s. The clock then reads 0 and its
  // difference from the start is about 86,398 s, far more than the 5 s of this message, so the
  // wait ends some 3 s early.
  settings.startTimeOfDay_ns = secondsNs(86'400 - 2);
  VirtualStart start(settings);
  std::string shown;
  // Looks at 1 s, while the clock is still before midnight and the message must be standing.
  start.vm.scheduleAction(secondsNs(1), [&] { shown = textRow(start.vm.video().snapshot(), 1); });
  EXPECT_THROW(startUpDisplay(start.pc, start.vars.startUp, start.vars.lastError), ProgramEnd);
  EXPECT_TRUE(shown.starts_with("Bestand KWTHERC.COM niet gevonden")) << shown;
  EXPECT_GT(start.vm.monotonicNs(), secondsNs(2));
  EXPECT_LT(start.vm.monotonicNs(), secondsNs(2.2));
}

}  // namespace
}  // namespace vorkadel
