// Random arguments to every service: nothing may crash or write out of bounds (the sanitizers
// watch), and the screen keeps the mode's size.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "tests/video/screen_rig.h"

namespace vorkadel::videotest {
namespace {

// Makes one random call at a time on a screen it does not own. A fixed seed repeats the
// generator's sequence, but C++ leaves the evaluation order of arguments open, so another compiler
// may pair the numbers differently.
class RandomCaller {
 public:
  RandomCaller(Screen& screen, unsigned seed) : screen_(screen), random_(seed) {}

  // Ten numbered cases and the default share the 11 outcomes evenly. No case switches the mode,
  // which is why the test can expect the starting mode at the end.
  void callOnce() {
    switch (random_() % 11) {
      case 0:
        return screen_.drawLine(coordinate(), coordinate(), coordinate(), coordinate(), small(),
                                small(), small());
      case 1:
        return screen_.plotPoint(coordinate(), coordinate());
      case 2:
        return screen_.drawCircle(coordinate(), coordinate(), single(), small(), maybeSingle());
      case 3:
        return screen_.floodFill(coordinate(), coordinate(), small(), small());
      case 4:
        return captureImage();
      case 5:
        return putImage();
      case 6:
        return screen_.locateText(small(), small(), small());
      case 7:
        return screen_.printText(bytes(), random_() % 2 == 0);
      case 8:
        return screen_.printFormatted(bytes(), static_cast<std::int32_t>(random_()));
      case 9:
        return screen_.setWorldWindow(single(), single(), single(), single());
      default:
        return screen_.clearScreen();
    }
  }

 private:
  // Mostly near the screen, now and then anywhere.
  std::int16_t coordinate() {
    if (random_() % 8 == 0) return static_cast<std::int16_t>(random_());
    // Gives -800 to 799, a margin of about 300 around the world window the rig sets.
    return static_cast<std::int16_t>(static_cast<int>(random_() % 1600) - 800);
  }
  // Gives -5 to 84, which covers text rows 1 to 25, columns 1 to 80 and line kinds 0 to 2 with
  // refused values on both sides.
  std::int16_t small() { return static_cast<std::int16_t>(static_cast<int>(random_() % 90) - 5); }
  Single single() {
    switch (random_() % 4) {
      case 0:
        // The cast to int comes before the subtraction; in unsigned arithmetic a negative result
        // would wrap to a huge number.
        return static_cast<Single>(static_cast<int>(random_() % 2000) - 1000);
      case 1:
        return std::uniform_real_distribution<Single>(-1e6f, 1e6f)(random_);
      case 2:
        return static_cast<Single>(random_() % 100) / 37.0f;
      default:
        // Both zeros, a tiny value and values near the float limit: a window from -3e38 to 3e38 is
        // wider than a float can hold.
        return std::array{0.0f, -0.0f, 1e-30f, 3e38f, -3e38f}[random_() % 5];
    }
  }
  std::optional<Single> maybeSingle() {
    if (random_() % 2 == 0) return std::nullopt;
    return single();
  }
  std::string bytes() {
    std::string text(random_() % 100, ' ');
    // About a third of the bytes are hashes, so printFormatted often meets a number field; the
    // others may be any byte, zero and control codes included.
    for (char& byte : text) byte = static_cast<char>(random_() % 3 == 0 ? '#' : random_());
    return text;
  }
  void captureImage() {
    // Sizes 0 and 1 are possible, too short even for the two header words.
    std::vector<std::uint16_t> image(random_() % 300);
    screen_.captureImage(coordinate(), coordinate(), coordinate(), coordinate(), image);
  }
  void putImage() {
    std::vector<std::uint16_t> image(random_() % 300);
    for (std::uint16_t& word : image) word = static_cast<std::uint16_t>(random_());
    // A wholly random header is nearly always too large, so half the time width and height are
    // kept below 40. The size check protects the two writes from a buffer of fewer than two words.
    if (image.size() >= 2 && random_() % 2 == 0) {
      image[0] = static_cast<std::uint16_t>(random_() % 40);
      image[1] = static_cast<std::uint16_t>(random_() % 40);
    }
    screen_.putImageXor(coordinate(), coordinate(), image);
  }

  Screen& screen_;
  std::mt19937 random_;
};

TEST(RandomCalls, NeverCrashAndKeepTheScreensShape) {
  for (const std::int16_t mode : std::array<std::int16_t, 3>{0, 2, 3}) {
    ScreenRig rig(mode);
    std::int16_t caught = 0;
    // Without this capture the first refused call would throw and end the run.
    rig.errors.captureInto(caught);
    RandomCaller caller(rig.screen, static_cast<unsigned>(mode) + 1);
    for (int call = 0; call < 3000; ++call) caller.callOnce();
    const ScreenImage image = rig.image();
    EXPECT_EQ(image.mode, mode);
    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width * image.height));
    // The cursor must stay on the text screen, even after text that runs past column 80 or row 25.
    EXPECT_GE(image.cursorRow, 1);
    EXPECT_LE(image.cursorRow, 25);
    EXPECT_GE(image.cursorColumn, 1);
    EXPECT_LE(image.cursorColumn, 80);
  }
}

}  // namespace
}  // namespace vorkadel::videotest
