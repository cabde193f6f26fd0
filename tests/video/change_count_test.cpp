// The change count tells a backend (and the trace) that the picture changed: it grows only with
// calls that change a pixel or a cell.

#include <gtest/gtest.h>

#include "tests/video/screen_rig.h"

namespace vorkadel {
namespace {

using videotest::ScreenRig;

TEST(ChangeCount, GrowsOnlyWhenAPixelOrCellChanges) {
  for (std::int16_t mode : std::array<std::int16_t, 3>{0, 2, 3}) {
    SCOPED_TRACE(mode);
    ScreenRig rig(mode);
    auto count = [&] { return rig.vm.video().changeCount(); };
    rig.screen.locateText(5, 5, 0);
    std::uint64_t before = count();
    rig.screen.printText("AB", false);
    EXPECT_GT(count(), before);
    rig.screen.locateText(5, 5, 0);
    before = count();
    rig.screen.printText("AB", false);  // the same glyphs again
    rig.screen.printText("", true);
    if (mode != 0) {
      rig.screen.locateText(6, 6, 1);  // no cursor is drawn in a graphics mode
      rig.screen.plotPoint(100, 100);
      const std::uint64_t plotted = count();
      EXPECT_GT(plotted, before);
      rig.screen.plotPoint(100, 100);  // already lit
      EXPECT_EQ(count(), plotted);
      before = plotted;
    }
    EXPECT_EQ(count(), before);
  }
}

}  // namespace
}  // namespace vorkadel
