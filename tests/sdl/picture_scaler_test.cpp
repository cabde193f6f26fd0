/*
 * Checks the scaler's pixels against a computed model of the GPU's result, and its partial redraws
 * against full ones. A palette that maps each share to itself turns the output into plain numbers,
 * which the comparisons read directly. Each test configures a scaler with the picture's size, the
 * shown size and that palette before it scales or asks for shown rows.
 */
#include "platform/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tests/sdl/shown_picture.h"

namespace vorkadel {
namespace {

// Palette index = lit share, so the scaled pixels read as shares 0 to 256.
BlendPalette sharePalette() {
  BlendPalette palette{};
  std::iota(palette.begin(), palette.end(), 0u);
  return palette;
}

// The area comes by value: rows outside the span keep the pixels passed in, and the caller's own
// picture stays unchanged for later comparisons.
std::vector<std::uint32_t> scaled(PictureScaler& scaler, const GrayPicture& picture, Size shown,
                                  RowSpan rows, std::vector<std::uint32_t> area) {
  scaler.scale(picture, rows, area.data(), shown.width);
  return area;
}

struct Sizes {
  Size picture;
  Size shown;
};

// The CGA and Hercules pictures at full-HD and in small windows, and odd little cases.
const Sizes SIZES[] = {{{640, 200}, {1440, 1080}}, {{720, 348}, {1440, 1080}},
                       {{640, 200}, {640, 480}},   {{7, 3}, {13, 11}},
                       {{5, 4}, {5, 4}},           {{9, 6}, {4, 3}}};

TEST(PictureScaler, ShowsWhatTheGpuShowsOfTheWholeNumberEnlargement) {
  for (const Sizes& sizes : SIZES) {
    const GrayPicture picture = patterned(sizes.picture, 7);
    PictureScaler scaler;
    scaler.configure(sizes.picture, sizes.shown, sharePalette());
    const Size shown = sizes.shown;
    const auto area = scaled(scaler, picture, shown, {0, shown.height},
                             std::vector<std::uint32_t>(std::size_t(shown.width * shown.height)));
    int worst = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const double expected = gpuShare(picture, shown, x, y);
        const double got = area[static_cast<std::size_t>(y * shown.width + x)];
        // Rounded up, so that a difference of 2.1 counts as 3 and fails the limit of 2; a plain
        // cast would let it pass.
        worst = std::max(worst, static_cast<int>(std::ceil(std::fabs(got - expected))));
      }
    }
    EXPECT_LE(worst, 2) << sizes.picture.width << "x" << sizes.picture.height << " at "
                        << shown.width << "x" << shown.height;
  }
}

// Redoing only the rows a change touches gives the picture that redoing all of them gives.
TEST(PictureScaler, TheShownRowsOfAChangeAreAllThatChange) {
  for (const Sizes& sizes : SIZES) {
    const Size shown = sizes.shown;
    PictureScaler scaler;
    scaler.configure(sizes.picture, shown, sharePalette());
    const GrayPicture before = patterned(sizes.picture, 1);
    GrayPicture after = before;
    // Both ends belong to the change: 200 rows give 66 to 100, and 3 rows give just row 1.
    const int first = sizes.picture.height / 3, last = sizes.picture.height / 2;
    for (int y = first; y <= last; ++y) {
      // Flipping all bits changes the row's first pixel whatever its value was.
      after.pixels[static_cast<std::size_t>(y * sizes.picture.width)] ^= 255;
    }
    const std::vector<std::uint32_t> blank(std::size_t(shown.width * shown.height));
    const auto old = scaled(scaler, before, shown, {0, shown.height}, blank);
    const auto whole = scaled(scaler, after, shown, {0, shown.height}, blank);
    // Starts from the old picture, so a row that shownRows left out would keep its old pixels and
    // differ from the full redraw.
    const auto patched = scaled(scaler, after, shown, scaler.shownRows(first, last), old);
    EXPECT_EQ(patched, whole) << sizes.picture.width << "x" << sizes.picture.height << " at "
                              << shown.width << "x" << shown.height;
  }
}

TEST(PictureScaler, AChangeOfOneRowTouchesOnlyTheRowsAroundItsPlace) {
  PictureScaler scaler;
  scaler.configure({640, 200}, {1440, 1080}, sharePalette());
  // 200 rows enlarged 6 times to 1200, shown in 1080: row 100 lands at about 540 to 545.
  const RowSpan rows = scaler.shownRows(100, 100);
  // One picture row covers 5.4 shown rows, here 540 to 545.4; the limits leave about two rows more
  // on either side for blending.
  EXPECT_GE(rows.begin, 538);
  EXPECT_LE(rows.end, 548);
  // Rows wholly below the picture's 200 touch nothing shown.
  EXPECT_TRUE(scaler.shownRows(300, 400).empty());
}

}  // namespace
}  // namespace vorkadel
