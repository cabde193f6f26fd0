#pragma once
// Whole pixels only: each pixel of the picture shown as a block of whole screen pixels, as
// tall against its width as on the old 4:3 monitor, as near as whole numbers come.

namespace vorkadel {

struct WholeFactors {
  int across = 0;  // screen pixels per picture pixel, along a row
  int down = 0;    // and down a column
  friend bool operator==(const WholeFactors&, const WholeFactors&) = default;
};

// The enlargement that makes a picture pixel `across` screen pixels wide: down is the nearest
// whole number to across times the monitor's pixel height over its width, at least 1.
WholeFactors wholeFactors(int pictureWidth, int pictureHeight, int across);

// The largest such enlargement whose picture fits the room; {0, 0} when not even the
// smallest fits.
WholeFactors largestWholeFactors(int pictureWidth, int pictureHeight, int roomWidth,
                                 int roomHeight);

}  // namespace vorkadel
