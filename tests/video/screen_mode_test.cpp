/*
 * Checks which modes each machine offers, what a switch resets and what clearing the screen
 * removes. A switch to another mode gives an empty screen with the cursor at home and no world
 * window, while asking for the current mode leaves everything as it was. The mode belongs to the
 * display, so a new Screen on the same machine takes over the mode it finds. Clearing differs by
 * mode: graphics modes lose all 25 text rows, text mode keeps the last.
 */
#include <gtest/gtest.h>

#include "tests/video/screen_rig.h"

namespace vorkadel::videotest {
namespace {

TEST(ScreenMode, OffersWhatTheMachineHas) {
  struct Case {
    VideoAdapter adapter;
    bool driverResident;
    std::int16_t mode;
    bool offered;
  };
  // Text mode 0 works on both adapters. Mode 2 needs the CGA adapter; mode 3 needs both the
  // Hercules adapter and its resident driver, and the driver on a CGA machine does not help.
  const Case CASES[] = {
      {VideoAdapter::Cga, false, 0, true},       {VideoAdapter::Cga, false, 2, true},
      {VideoAdapter::Cga, false, 3, false},      {VideoAdapter::Cga, true, 3, false},
      {VideoAdapter::Hercules, false, 0, true},  {VideoAdapter::Hercules, false, 2, false},
      {VideoAdapter::Hercules, false, 3, false}, {VideoAdapter::Hercules, true, 2, false},
      {VideoAdapter::Hercules, true, 3, true},   {VideoAdapter::Cga, false, 1, false},
      {VideoAdapter::Cga, false, 4, false},      {VideoAdapter::Cga, false, -1, false},
  };
  for (const Case& c : CASES) {
    VirtualMachineSettings settings;
    settings.adapter = c.adapter;
    settings.herculesDriverResident = c.driverResident;
    VirtualMachine vm(settings);
    Errors errors;
    std::int16_t caught = 0;
    // Refusals are captured here so that the loop can check the number and then the state left
    // behind.
    errors.captureInto(caught);
    Screen screen(vm, errors);
    screen.setScreenMode(c.mode);
    // The machine starts in mode 0, so a refused request must leave it there.
    const std::int16_t expectedMode = c.offered ? c.mode : 0;
    const std::string row = "adapter " + std::to_string(static_cast<int>(c.adapter)) + " driver " +
                            std::to_string(c.driverResident) + " mode " + std::to_string(c.mode);
    EXPECT_EQ(caught, c.offered ? 0 : 5) << row;
    EXPECT_EQ(screen.mode(), expectedMode) << row;
    EXPECT_EQ(vm.video().snapshot().mode, expectedMode) << row;
  }
}

TEST(ScreenMode, SwitchSetsUpAClearedScreenOfTheModesSize) {
  struct Case {
    std::int16_t mode;
    int width;
    int height;
  };
  for (const Case c : {Case{2, 640, 200}, Case{3, 720, 348}}) {
    VirtualMachine vm(machineFor(c.mode));
    Errors errors;
    Screen screen(vm, errors);
    // Text and a moved cursor first, so that the switch has something to clear and to send home.
    screen.locateText(5, 9, 0);
    screen.printText("tekst", false);
    screen.setScreenMode(c.mode);
    const ScreenImage image = vm.video().snapshot();
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(c.width * c.height));
    EXPECT_EQ(litCount(image), 0);
    EXPECT_EQ(image.cell(5, 9).character, ' ');
    EXPECT_EQ(image.cursorRow, 1);
    EXPECT_EQ(image.cursorColumn, 1);
  }
}

TEST(ScreenMode, SameModeChangesNothing) {
  ScreenRig rig(2);
  rig.screen.plotPoint(0, 0);
  rig.screen.locateText(7, 7, 0);
  const ScreenImage before = rig.image();
  rig.screen.setScreenMode(2);
  // The comparison includes the change count, so clearing and redrawing the same picture would
  // also be noticed.
  EXPECT_TRUE(sameScreen(before, rig.image()));
  // The window stayed: world (0, 0) is still the centre.
  rig.screen.clearScreen();
  rig.screen.plotPoint(0, 0);
  EXPECT_EQ(rig.image().pixel(320, 100), 1);
}

TEST(ScreenMode, SwitchRemovesTheWorldWindow) {
  ScreenRig rig(2);
  rig.screen.setScreenMode(0);
  rig.screen.setScreenMode(2);
  // Without a window these are pixel coordinates. Under the rig's window the same call would light
  // pixel (326, 103).
  rig.screen.plotPoint(10, 20);
  const ScreenImage image = rig.image();
  EXPECT_EQ(image.pixel(10, 20), 1);
  EXPECT_EQ(litCount(image), 1);
}

TEST(ScreenMode, FreshStartFindsTheModeTheDisplayIsIn) {
  VirtualMachine vm;
  Errors errors;
  // The temporary Screen is gone at the end of this statement; only the machine remembers mode 2.
  Screen(vm, errors).setScreenMode(2);
  Screen restarted(vm, errors);
  EXPECT_EQ(restarted.mode(), 2);
}

TEST(ClearScreen, GraphicsClearsEveryPixelAndAllTextRows) {
  for (const std::int16_t mode : std::array<std::int16_t, 2>{2, 3}) {
    ScreenRig rig(mode);
    // The window's corners cover the whole screen, so a pixel missed by the clearing would stay
    // lit.
    rig.screen.drawLine(-500, -500, 500, 500, 1, -1, 2);
    rig.screen.locateText(25, 70, 0);
    rig.screen.printText("Schot", false);
    rig.screen.clearScreen();
    const ScreenImage image = rig.image();
    EXPECT_EQ(litCount(image), 0) << "mode " << mode;
    // The text cells are cleared along with the pixels, row 25 included.
    EXPECT_EQ(image.cell(25, 70).character, ' ') << "mode " << mode;
    EXPECT_EQ(image.cursorRow, 1);
    EXPECT_EQ(image.cursorColumn, 1);
  }
}

TEST(ClearScreen, TextModeKeepsRow25) {
  ScreenRig rig(0);
  rig.screen.setTextColors(7, 0);
  for (std::int16_t row = 1; row <= 25; ++row) {
    rig.screen.locateText(row, 1, 0);
    rig.screen.printText("regel", false);
  }
  rig.screen.clearScreen();
  const ScreenImage image = rig.image();
  // Rows 1 to 24 are wiped; the next two checks find the first and last letter of "regel" still on
  // row 25.
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(image.cell(row, 1).character, ' ') << row;
  EXPECT_EQ(image.cell(25, 1).character, 'r');
  EXPECT_EQ(image.cell(25, 5).character, 'l');
  EXPECT_EQ(image.cursorRow, 1);
  EXPECT_EQ(image.cursorColumn, 1);
}

}  // namespace
}  // namespace vorkadel::videotest
