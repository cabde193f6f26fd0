/*
 * Checks circle drawing and flood filling pixel by pixel on a screen rig in modes 2 and 3. The
 * main test draws a ring, works out with its own search which pixels lie outside, covers those
 * with noise, and then fills the ring and looks for leaks and gaps. The remaining tests cover
 * border colours, a fill of the whole screen, and the aspect, colour and radius limits of circles.
 * In the rig's coordinates (0, 0) is the centre of the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "tests/video/screen_rig.h"

namespace vorkadel::videotest {
namespace {

// The pixels joined to the screen's edge through dark pixels, found without the fill under test.
std::vector<bool> outsideOf(const ScreenImage& outline) {
  // A search with its own stack instead of recursion. A pixel is marked before it is pushed, so it
  // enters the stack at most once and the loop ends. Outline pixels are lit and therefore never
  // marked.
  std::vector<bool> outside(outline.pixels.size());
  std::vector<std::pair<int, int>> todo;
  auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= outline.width || y >= outline.height) return;
    const auto i = static_cast<std::size_t>(y * outline.width + x);
    if (outside[i] || outline.pixels[i] != 0) return;
    outside[i] = true;
    todo.emplace_back(x, y);
  };
  // Starting from all four edges also reaches dark areas that a ring touching an edge would cut
  // off from each other.
  for (int x = 0; x < outline.width; ++x) visit(x, 0), visit(x, outline.height - 1);
  for (int y = 0; y < outline.height; ++y) visit(0, y), visit(outline.width - 1, y);
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    visit(x - 1, y), visit(x + 1, y), visit(x, y - 1), visit(x, y + 1);
  }
  return outside;
}

struct Ring {
  std::int16_t mode;
  Single radius;
  std::optional<Single> aspect;
};

void PrintTo(const Ring& ring, std::ostream* out) {
  *out << "mode " << ring.mode << " radius " << ring.radius << " aspect "
       << (ring.aspect ? std::to_string(*ring.aspect) : "default");
}

// A name ctest can show: FloodFillInside.Cga_R60_Aspect0_301.
std::string nameOf(const testing::TestParamInfo<Ring>& info) {
  // Test names may not contain a dot, so 0.301 becomes 0_301. The radius loses its fraction here,
  // so two radii that differ only in the fraction would give the same name.
  const Ring& ring = info.param;
  std::string aspect = ring.aspect ? std::to_string(*ring.aspect).substr(0, 5) : "Default";
  std::replace(aspect.begin(), aspect.end(), '.', '_');
  return std::string(ring.mode == 2 ? "Cga" : "Hercules") + "_R" +
         std::to_string(static_cast<int>(ring.radius)) + "_Aspect" + aspect;
}

// Only rings wholly on the screen have an inside apart from the edge.
std::vector<Ring> ringsWhollyOnTheScreen() {
  std::vector<Ring> rings;
  for (const std::int16_t mode : std::array<std::int16_t, 2>{2, 3}) {
    for (const Single radius : {3.0f, 17.0f, 60.0f, 200.0f, 300.0f, 430.0f}) {
      for (const std::optional<Single> aspect :
           {std::optional<Single>{}, std::optional{0.301f}, std::optional{0.49f}}) {
        // Estimates the ring's half-width and half-height in pixels. In mode 2, radius 430 is
        // about 275 across; at aspect 0.301 it is 83 down and kept, at 0.49 it is 135 down and
        // dropped. Checking the height is enough, because the widest ring here, about 309 pixels,
        // still fits sideways.
        const double across = radius * (mode == 2 ? 0.639 : 0.719);
        const double down = across * aspect.value_or(mode == 2 ? 107.0f / 256 : 165.0f / 256);
        if (down < (mode == 2 ? 98 : 171)) rings.push_back({mode, radius, aspect});
      }
    }
  }
  return rings;
}

// Each ring is its own test, so that ctest spreads them over its jobs.
class FloodFillInside : public testing::TestWithParam<Ring> {};

TEST_P(FloodFillInside, FillsExactlyTheInsideOfTheCircle) {
  const Ring& ring = GetParam();
  ScreenRig rig(ring.mode);
  rig.screen.drawCircle(0, 0, ring.radius, 1, ring.aspect);
  const ScreenImage outline = rig.image();
  const std::vector<bool> outside = outsideOf(outline);
  // Noise outside, touching the outline, then the outline again and the fill from inside.
  std::mt19937 random(static_cast<unsigned>(ring.radius));
  rig.screen.clearScreen();
  std::vector<std::uint8_t> background;
  {
    auto video = rig.vm.video().access();
    for (std::size_t i = 0; i < outside.size(); ++i) {
      // The condition groups as (outside and odd) ? 1 : 0, so the outline and the inside become
      // dark. The generator is seeded with the radius, which makes the noise the same on every
      // run.
      video->pixels[i] = outside[i] && random() % 2 ? 1 : 0;
    }
    background = video->pixels;
  }
  // The noise step has overwritten the outline, and without it the fill would have no closed
  // border.
  rig.screen.drawCircle(0, 0, ring.radius, 1, ring.aspect);
  rig.screen.floodFill(0, 0, 1, -1);
  const ScreenImage filled = rig.image();
  int leaked = 0;
  int unfilled = 0;
  for (std::size_t i = 0; i < outside.size(); ++i) {
    if (outside[i] && filled.pixels[i] != background[i]) ++leaked;
    // Outline pixels count as not outside, so they must be lit as well.
    if (!outside[i] && filled.pixels[i] != 1) ++unfilled;
  }
  EXPECT_EQ(leaked, 0);
  EXPECT_EQ(unfilled, 0);
  EXPECT_GT(litCount(filled), litCount(outline));
}

INSTANTIATE_TEST_SUITE_P(Rings, FloodFillInside, testing::ValuesIn(ringsWhollyOnTheScreen()),
                         nameOf);

TEST(FloodFill, StartOnTheBorderColourChangesNothing) {
  ScreenRig rig(2);
  rig.screen.drawCircle(0, 0, 100, 1);
  rig.screen.plotPoint(0, 0);
  const ScreenImage before = rig.image();
  // The start pixel already has the border colour, so there is nothing to fill.
  rig.screen.floodFill(0, 0, 1, -1);
  EXPECT_EQ(rig.image().pixels, before.pixels);
  rig.screen.floodFill(600, 0, 1, -1);  // off the screen
  EXPECT_EQ(rig.image().pixels, before.pixels);
}

TEST(FloodFill, BorderOtherThanPaintBoundsTheFill) {
  ScreenRig rig(2);
  rig.screen.drawCircle(0, 0, 100, 1);
  rig.screen.floodFill(0, 0, 1, -1);
  const ScreenImage disc = rig.image();
  // Within a dark border the lit disc is the region: painting it lit again must still end.
  rig.screen.floodFill(0, 0, 1, 0);
  EXPECT_EQ(rig.image().pixels, disc.pixels);
  // The fourth argument is the border colour. With a dark border the region is the lit disc
  // including its outline, so painting it dark leaves the screen empty.
  rig.screen.floodFill(0, 0, 0, 0);
  EXPECT_EQ(litCount(rig.image()), 0);
}

TEST(FloodFill, WholeScreenNeedsNoDeepStack) {
  for (const std::int16_t mode : std::array<std::int16_t, 2>{2, 3}) {
    ScreenRig rig(mode);
    // With no outline the fill stops only at the screen's edges. A fill that recursed once per
    // pixel would go as deep as the 128000 pixels of mode 2.
    rig.screen.floodFill(0, 0, 1, -1);
    const ScreenImage image = rig.image();
    EXPECT_EQ(litCount(image), image.width * image.height) << "mode " << mode;
  }
}

// The extent of the lit pixels around the centre pixel.
struct Extent {
  int halfWidth = 0;
  int halfHeight = 0;
};

Extent extentAround(const ScreenImage& image, int cx, int cy) {
  Extent extent;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y) == 0) continue;
      // Takes the larger distance of the two sides, so it does not show whether the circle is
      // symmetrical. A dark screen gives 0 and 0.
      extent.halfWidth = std::max(extent.halfWidth, std::abs(x - cx));
      extent.halfHeight = std::max(extent.halfHeight, std::abs(y - cy));
    }
  }
  return extent;
}

TEST(DrawCircle, AspectSqueezesTheVerticalAndAboveOneSwapsTheAxes) {
  struct Case {
    std::optional<Single> aspect;
    Extent extent;
  };
  // No window: radius 80 pixels, centre (320, 100).
  const Case CASES[] = {
      {std::nullopt, {80, 33}},  // 107/256: (80 * 107 + 128) / 256
      {0.5f, {80, 40}},         {1.0f, {80, 80}}, {2.0f, {40, 80}},  // 1/2 across, R down
      {4.0f, {20, 80}},         {0.0f, {80, 0}},
  };
  for (const Case& c : CASES) {
    ScreenRig rig(2);
    // Leaving mode 2 and coming back drops the rig's window, so the coordinates and the radius
    // below are plain pixels.
    rig.screen.setScreenMode(0);
    rig.screen.setScreenMode(2);
    rig.screen.drawCircle(320, 100, 80, 1, c.aspect);
    const Extent extent = extentAround(rig.image(), 320, 100);
    EXPECT_EQ(extent.halfWidth, c.extent.halfWidth) << (c.aspect ? *c.aspect : -1);
    EXPECT_EQ(extent.halfHeight, c.extent.halfHeight) << (c.aspect ? *c.aspect : -1);
  }
}

TEST(DrawCircle, DefaultAspectIsTheModesAndGivenOnesDoNotCarryOver) {
  struct Case {
    std::int16_t mode;
    Single defaultAspect;
  };
  for (const Case c : {Case{2, 107.0f / 256}, Case{3, 165.0f / 256}}) {
    ScreenRig explicitRig(c.mode);
    explicitRig.screen.drawCircle(0, 0, 300, 1, c.defaultAspect);
    ScreenRig rig(c.mode);
    // This circle is wiped again; it is drawn so that an aspect wrongly kept from it would change
    // the next one.
    rig.screen.drawCircle(0, 0, 300, 1, 0.9f);
    rig.screen.clearScreen();
    rig.screen.drawCircle(0, 0, 300, 1);
    EXPECT_EQ(rig.image().pixels, explicitRig.image().pixels) << "mode " << c.mode;
  }
}

TEST(DrawCircle, ColourMinusOneIsTheForegroundAndZeroErases) {
  ScreenRig rig(2);
  rig.screen.drawCircle(0, 0, 100, -1);
  EXPECT_GT(litCount(rig.image()), 0);
  rig.screen.drawCircle(0, 0, 100, 0);
  EXPECT_EQ(litCount(rig.image()), 0);
}

TEST(DrawCircle, LargestRadiusDrawsAndStaysOnTheScreen) {
  ScreenRig rig(2);
  // 51279 times 0.639 is about 32767, the largest signed 16-bit value. The outline passes far
  // outside the screen, so the single lit pixel counted below comes from the circle of radius 0.
  rig.screen.drawCircle(0, 0, 51279, 1);  // 32767 pixels, all off the screen
  rig.screen.drawCircle(0, 0, 0, 1);      // a single point
  const ScreenImage image = rig.image();
  EXPECT_EQ(litCount(image), 1);
  EXPECT_EQ(image.pixel(320, 100), 1);
}

}  // namespace
}  // namespace vorkadel::videotest
