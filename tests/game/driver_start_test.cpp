#include "app/driver_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host/driver_marker.h"
#include "tests/game/game_harness.h"
#include "tools/vorkadel-script/headless_game.h"

namespace vorkadel {
namespace {

namespace fs = std::filesystem;

VirtualMachine herculesWithoutDriver() {
  VirtualMachineSettings settings;
  settings.adapter = VideoAdapter::Hercules;
  return VirtualMachine(settings);
}

int linesIn(const fs::path& file) {
  std::ifstream in(file);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

// The real driver stand-in runs, the program starts afresh on the same clock and finds the
// Hercules mode; the player then leaves through the menu. The driver's marker was the run's
// own: the player's runtime folder holds none.
TEST(DriverStart, RunsTheDriverAndTheFreshStartFindsTheHerculesMode) {
  TemporaryFolder folder;
  fs::copy_file(KWTHERC_BINARY, folder.path() / "KWTHERC.COM");
  folder.writeFile("VORKADEL.EXE", "MZ");
  VirtualMachine machine = herculesWithoutDriver();
  PlayerLog log;
  playAlong(machine, planWith([](PlayerPlan& p) { p.menuChoices = ""; }), log);
  machine.setDeadline(secondsNs(60));
  std::ostringstream report;

  EXPECT_EQ(runHeadlessVorkadel(machine, report), 0) << report.str();
  EXPECT_TRUE(machine.herculesDriverResident());
  EXPECT_TRUE(fs::is_empty(folder.runtimePath()));
  EXPECT_EQ(std::getenv(DRIVER_FOLDER_VARIABLE), nullptr);
  EXPECT_EQ(log.menuScreenMode, 3);
}

// A driver that does not bring the Hercules mode: the fresh start shows message C and ends
// instead of running the driver and starting again without end.
TEST(DriverStart, AFreshStartThatStillFindsNoModeEndsWithMessageC) {
  TemporaryFolder folder;
  folder.writeScript("KWTHERC.COM", "echo run >> driver-runs\n");
  folder.writeFile("VORKADEL.EXE", "MZ");
  VirtualMachine machine = herculesWithoutDriver();
  std::string firstRow;
  machine.scheduleAction(secondsNs(5), [&] { firstRow = textRow(machine.video().snapshot(), 1); });
  machine.setDeadline(secondsNs(60));
  std::ostringstream report;

  EXPECT_EQ(runHeadlessVorkadel(machine, report), 0) << report.str();
  EXPECT_EQ(linesIn(folder.path() / "driver-runs"), 1);
  EXPECT_TRUE(firstRow.starts_with("V\xA2\xA2r het starten")) << firstRow;
  EXPECT_GT(machine.monotonicNs(), secondsNs(10));
  EXPECT_LT(machine.monotonicNs(), secondsNs(11));
}

// Told by the machine that the start before ran the driver, the program does not run it again.
TEST(DriverStart, AStartAfterTheDriverDoesNotRunItAgain) {
  TemporaryFolder folder;
  folder.writeScript("KWTHERC.COM", "echo run >> driver-runs\n");
  folder.writeFile("VORKADEL.EXE", "MZ");
  VirtualMachine machine = herculesWithoutDriver();
  machine.setStartedAfterDriver(true);
  machine.setDeadline(secondsNs(60));
  std::ostringstream report;

  EXPECT_EQ(runHeadlessVorkadel(machine, report), 0) << report.str();
  EXPECT_FALSE(fs::exists(folder.path() / "driver-runs"));
  EXPECT_GT(machine.monotonicNs(), secondsNs(10));
}

TEST(DriverStart, AFreshStartWithoutItsExecutableEndsWithAMessage) {
  TemporaryFolder folder;
  folder.writeScript("KWTHERC.COM", "rm VORKADEL.EXE\n");
  folder.writeFile("VORKADEL.EXE", "MZ");
  VirtualMachine machine = herculesWithoutDriver();
  machine.setDeadline(secondsNs(60));
  std::ostringstream report;

  EXPECT_EQ(runHeadlessVorkadel(machine, report), MISSING_EXECUTABLE_STATUS);
  EXPECT_NE(report.str().find("VORKADEL.EXE"), std::string::npos) << report.str();
}

}  // namespace
}  // namespace vorkadel
