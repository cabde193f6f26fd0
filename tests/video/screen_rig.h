#pragma once
// A screen on the virtual machine, in the mode a test names, and helpers to compare screens.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/core/errors.h"
#include "platform/headless/virtual_machine.h"
#include "platform/video/screen.h"

namespace vorkadel::videotest {

// Mode 3 on a Hercules machine with its driver; modes 0 and 2 on a CGA machine.
inline VirtualMachineSettings machineFor(std::int16_t mode) {
  VirtualMachineSettings settings;
  if (mode == 3) {
    settings.adapter = VideoAdapter::Hercules;
    settings.herculesDriverResident = true;
  }
  return settings;
}

struct ScreenRig {
  // A graphics mode comes with the game's world window; mode 0 is the screen of the start.
  explicit ScreenRig(std::int16_t mode) : vm(machineFor(mode)), screen(vm, errors) {
    if (mode == 0) return;
    screen.setScreenMode(mode);
    screen.setWorldWindow(-500, -500, 500, 500);
  }

  ScreenImage image() { return vm.video().snapshot(); }

  VirtualMachine vm;
  Errors errors;
  Screen screen;
};

inline int litCount(const ScreenImage& image) {
  int count = 0;
  for (std::uint8_t pixel : image.pixels) count += pixel;
  return count;
}

// Everything a backend shows or a test reads, change count included.
inline ::testing::AssertionResult sameScreen(const ScreenImage& expected,
                                             const ScreenImage& actual) {
  if (expected.mode != actual.mode || expected.width != actual.width ||
      expected.height != actual.height) {
    return ::testing::AssertionFailure() << "mode " << expected.mode << " became " << actual.mode;
  }
  if (expected.pixels != actual.pixels) return ::testing::AssertionFailure() << "pixels differ";
  for (std::size_t i = 0; i < expected.text.size(); ++i) {
    if (expected.text[i].character != actual.text[i].character ||
        expected.text[i].attribute != actual.text[i].attribute) {
      return ::testing::AssertionFailure() << "text cell " << i << " differs";
    }
  }
  if (expected.cursorRow != actual.cursorRow || expected.cursorColumn != actual.cursorColumn ||
      expected.cursorShown != actual.cursorShown) {
    return ::testing::AssertionFailure() << "cursor moved";
  }
  if (expected.changeCount != actual.changeCount) {
    return ::testing::AssertionFailure() << "change count moved";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace vorkadel::videotest
