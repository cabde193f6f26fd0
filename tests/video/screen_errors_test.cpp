/*
 * Runs a table of calls that must fail, once with errors captured into a variable and once
 * uncaught, where the failure arrives as an UncaughtError. In both cases the screen must
 * afterwards equal a snapshot taken just before the call, including its change count. Each call
 * meets a fresh rig with marks on it, so cases cannot affect one another and a stray change is
 * visible. The last tests check that a refused window leaves the old one in force and that values
 * right at the limits are accepted.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>

#include "tests/video/screen_rig.h"

namespace vorkadel::videotest {
namespace {

// One row of the table: a label for failure messages, the mode to start in, the call itself and
// the error number it must raise.
struct FailingCall {
  const char* name;
  std::int16_t mode;  // the screen the call meets
  std::function<void(Screen&)> call;
  std::int16_t number;
};

// The table is built on first use and then shared by both tests, which receive it by const
// reference and cannot alter it.
const std::vector<FailingCall>& failingCalls() {
  static const std::vector<FailingCall> CALLS = [] {
    // The entries that use these two constants capture them by value, because the calls run long
    // after this initialiser has returned; references would dangle.
    const Single NAN_VALUE = std::numeric_limits<Single>::quiet_NaN();
    const Single INFINITY_VALUE = std::numeric_limits<Single>::infinity();
    // Error 6 is expected for a radius too large for a signed 16-bit pixel count, and 5 for the
    // rest. In mode 2 a radius of 51280 is 51280 * 0.639 = 32767.9, which rounds to 32768, one
    // more than fits. A negative or NaN radius gives 5, an infinite one 6.
    std::vector<FailingCall> calls{
        {"CGA mode on Hercules", 3, [](Screen& s) { s.setScreenMode(2); }, 5},
        {"Hercules mode on CGA", 2, [](Screen& s) { s.setScreenMode(3); }, 5},
        {"mode 1", 2, [](Screen& s) { s.setScreenMode(1); }, 5},
        {"mode -1", 0, [](Screen& s) { s.setScreenMode(-1); }, 5},
        {"window in text mode", 0, [](Screen& s) { s.setWorldWindow(-500, -500, 500, 500); }, 5},
        {"window flat in x", 2, [](Screen& s) { s.setWorldWindow(0, 0, 0, 100); }, 5},
        {"window flat in y", 3, [](Screen& s) { s.setWorldWindow(0, 5, 100, 5); }, 5},
        {"window NaN", 2, [=](Screen& s) { s.setWorldWindow(NAN_VALUE, 0, 1, 1); }, 5},
        {"text colour 32", 2, [](Screen& s) { s.setTextColors(32, 0); }, 5},
        {"text colour -1", 0, [](Screen& s) { s.setTextColors(-1, 0); }, 5},
        {"background 16", 0, [](Screen& s) { s.setTextColors(7, 16); }, 5},
        {"background -1", 0, [](Screen& s) { s.setTextColors(7, -1); }, 5},
        {"line in text mode", 0, [](Screen& s) { s.drawLine(0, 0, 5, 5, 1, -1, 2); }, 5},
        {"line kind 3", 2, [](Screen& s) { s.drawLine(0, 0, 5, 5, 1, -1, 3); }, 5},
        {"line kind -1", 2, [](Screen& s) { s.drawLine(0, 0, 5, 5, 1, -1, -1); }, 5},
        {"point in text mode", 0, [](Screen& s) { s.plotPoint(1, 1); }, 5},
        {"circle in text mode", 0, [](Screen& s) { s.drawCircle(0, 0, 3, 1); }, 5},
        {"negative radius", 2, [](Screen& s) { s.drawCircle(0, 0, -0.5f, 1); }, 5},
        {"NaN radius", 3, [=](Screen& s) { s.drawCircle(0, 0, NAN_VALUE, 1); }, 5},
        {"negative aspect", 2, [](Screen& s) { s.drawCircle(0, 0, 3, 1, -0.3f); }, 5},
        {"NaN aspect", 2, [=](Screen& s) { s.drawCircle(0, 0, 3, 1, NAN_VALUE); }, 5},
        {"infinite radius", 2, [=](Screen& s) { s.drawCircle(0, 0, INFINITY_VALUE, 1); }, 6},
        {"radius 32768 px", 2, [](Screen& s) { s.drawCircle(0, 0, 51280, 1); }, 6},
        {"radius far too big", 3, [](Screen& s) { s.drawCircle(0, 0, 1e30f, 1); }, 6},
        {"fill in text mode", 0, [](Screen& s) { s.floodFill(0, 0, 1, -1); }, 5},
        {"capture in text mode", 0,
         [](Screen& s) {
           // The buffer has ample room, so the text mode is the only reason to refuse.
           std::array<std::uint16_t, 10> image{};
           s.captureImage(0, 0, 1, 1, image);
         },
         5},
        {"capture into a too small buffer", 2,
         [](Screen& s) {
           std::array<std::uint16_t, 2> image{};  // 6 x 2 needs 3 words
           s.captureImage(0, 0, 8, 8, image);
         },
         5},
        {"capture off the screen", 2,
         [](Screen& s) {
           std::array<std::uint16_t, 101> image{};
           // World x 510 lies at 1010 * 0.639 = 645 pixels, beyond the last column, 639. The
           // buffer is large enough, so the position alone causes the error.
           s.captureImage(490, 0, 510, 8, image);
         },
         5},
        {"put in text mode", 0,
         [](Screen& s) {
           // A well-formed 1 x 1 image, so that only the mode can be at fault.
           const std::array<std::uint16_t, 3> image{1, 1, 0xFF};
           s.putImageXor(0, 0, image);
         },
         5},
        {"put off the right edge", 2,
         [](Screen& s) {
           const std::array<std::uint16_t, 3> image{2, 1, 0xFF};
           s.putImageXor(500, 0, image);  // pixel column 639: one pixel too wide
         },
         5},
        {"put above the top", 2,
         [](Screen& s) {
           const std::array<std::uint16_t, 3> image{1, 1, 0xFF};
           s.putImageXor(0, -510, image);  // pixel row -2
         },
         5},
        {"put with zero width", 2,
         [](Screen& s) {
           const std::array<std::uint16_t, 3> image{0, 1, 0xFF};
           s.putImageXor(0, 0, image);
         },
         5},
        {"put with negative height", 2,
         [](Screen& s) {
           // Read as a signed 16-bit number, 0xFFFF is -1.
           const std::array<std::uint16_t, 3> image{8, 0xFFFF, 0xFF};
           s.putImageXor(0, 0, image);
         },
         5},
        {"put of rows the buffer lacks", 3,
         [](Screen& s) {
           // Three rows of one byte need two data words after the header, four in all, and the
           // buffer has three.
           const std::array<std::uint16_t, 3> image{8, 3, 0xFFFF};
           s.putImageXor(0, 0, image);
         },
         5},
        {"put without a header", 2,
         [](Screen& s) {
           // One word holds a width but leaves no room for the height.
           const std::array<std::uint16_t, 1> image{1};
           s.putImageXor(0, 0, image);
         },
         5},
        {"locate row 26", 2, [](Screen& s) { s.locateText(26, 1, 0); }, 5},
        {"locate row 0", 0, [](Screen& s) { s.locateText(0, 1, 0); }, 5},
        {"locate column 81", 3, [](Screen& s) { s.locateText(1, 81, 0); }, 5},
        {"locate column 0", 2, [](Screen& s) { s.locateText(1, 0, 0); }, 5},
        {"locate flag 2", 0, [](Screen& s) { s.locateText(1, 1, 2); }, 5},
        {"locate flag -1", 2, [](Screen& s) { s.locateText(1, 1, -1); }, 5},
    };
    return calls;
  }();
  return CALLS;
}

// Something on the screen and the cursor away from home, so that a change would show.
void scribble(ScreenRig& rig, std::int16_t mode) {
  // The last argument 1 makes the cursor visible, so a call that hides or moves it would show in
  // the comparison.
  rig.screen.locateText(4, 6, 1);
  rig.screen.printText("x", false);
  // In text mode this line would itself fail with error 5, and it would throw because the tests
  // have not captured errors at this point.
  if (mode != 0) rig.screen.drawLine(-100, -100, 100, 100, 1, -1, 2);
}

TEST(ScreenFailure, CapturedFailureRaisesItsNumberAndChangesNothing) {
  for (const FailingCall& failing : failingCalls()) {
    ScreenRig rig(failing.mode);
    scribble(rig, failing.mode);
    // Starts at 0 so that a call which raises nothing is told apart from one that raises its
    // number.
    std::int16_t caught = 0;
    rig.errors.captureInto(caught);
    // Taken after scribble and right before the call, so any difference comes from the call alone.
    const ScreenImage before = rig.image();
    failing.call(rig.screen);
    EXPECT_EQ(caught, failing.number) << failing.name;
    EXPECT_TRUE(sameScreen(before, rig.image())) << failing.name;
    // The snapshot shows the display's mode; this checks that the Screen's own record of it did
    // not change either.
    EXPECT_EQ(rig.screen.mode(), failing.mode) << failing.name;
  }
}

TEST(ScreenFailure, UncaughtFailureThrowsWithItsNumber) {
  for (const FailingCall& failing : failingCalls()) {
    ScreenRig rig(failing.mode);
    scribble(rig, failing.mode);
    const ScreenImage before = rig.image();
    try {
      failing.call(rig.screen);
      // Reached only when the call returns normally. It records the failure and lets the loop go
      // on with the next entry.
      ADD_FAILURE() << failing.name << ": no failure";
    } catch (const UncaughtError& uncaught) {
      EXPECT_EQ(uncaught.number(), failing.number) << failing.name;
    }
    // An exception must not leave a half-finished drawing behind.
    EXPECT_TRUE(sameScreen(before, rig.image())) << failing.name;
  }
}

// After a failed call the world window is the one from before.
TEST(ScreenFailure, FailedWindowKeepsTheOldOne) {
  ScreenRig rig(2);
  std::int16_t caught = 0;
  rig.errors.captureInto(caught);
  rig.screen.setWorldWindow(0, 0, 0, 100);
  // With the old window the world's origin is the centre, pixel (320, 100). Had the refused call
  // removed the window, the dot would be at pixel (0, 0).
  rig.screen.plotPoint(0, 0);
  EXPECT_EQ(rig.image().pixel(320, 100), 1);
}

TEST(ScreenFailure, AcceptedLimitsRaiseNothing) {
  // Errors are not captured, so any refused call below throws and fails the test.
  ScreenRig rig(2);
  rig.screen.locateText(25, 3, 0);
  rig.screen.locateText(1, 80, 1);
  rig.screen.setTextColors(31, 15);
  rig.screen.setTextColors(0, 0);
  // One less than the refused radius: 51279 * 0.639 = 32767.3 rounds to 32767, the largest signed
  // 16-bit number.
  rig.screen.drawCircle(0, 0, 51279, 1);
  rig.screen.drawCircle(0, 0, 3, 1, 0.0f);
  // An infinite aspect is accepted, unlike an infinite radius.
  rig.screen.drawCircle(0, 0, 3, 1, std::numeric_limits<Single>::infinity());
  rig.screen.drawLine(0, 0, 0, 0, 1, 0, 2);
  std::array<std::uint16_t, 3> whole{};
  // Both corners are pixel (0, 0), so the image is 1 x 1 and fills exactly three words: width,
  // height and one data word.
  rig.screen.captureImage(-500, -500, -500, -500, whole);
  // World (500, 500) is the last pixel, (639, 199), where a one-pixel image still fits.
  rig.screen.putImageXor(500, 500, whole);
  SUCCEED();
}

}  // namespace
}  // namespace vorkadel::videotest
