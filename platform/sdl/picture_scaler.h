#pragma once
// The crisp picture drawn on the processor: the two-colour picture scaled up by whole numbers
// and then smoothly to the size it is shown at, in one pass, as a GPU draws it (linear
// filtering of the whole-number enlargement, edges clamped). Rows can be redone on their own,
// so a small change costs little.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host/png_file.h"
#include "platform/sdl/window_layout.h"

namespace vorkadel {

// Shown rows from begin up to, not including, end.
struct RowSpan {
  int begin = 0;
  int end = 0;
  bool empty() const { return end <= begin; }
  friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

// The pixel value of each lit share, 0 (dark) to 256 (lit), in the target's own format.
using BlendPalette = std::array<std::uint32_t, 257>;

class PictureScaler {
 public:
  void configure(Size picture, Size shown, const BlendPalette& palette);

  // The shown rows that a change of the picture's rows first to last (inclusive) touches.
  RowSpan shownRows(int firstRow, int lastRow) const;
  // Writes the shown rows into the shown area: `area` is its top-left pixel, `pitch_px` the
  // pixels from one of its rows to the next. The picture has the configured size; any pixel
  // not 0 is lit.
  void scale(const GrayPicture& picture, RowSpan rows, std::uint32_t* area, int pitch_px);

 private:
  // A shown pixel's two nearest pixels of the picture along one axis, and the second's share.
  struct Tap {
    int first = 0;
    int second = 0;
    int weight = 0;  // 0 to 256
  };
  static std::vector<Tap> taps(int pictureLength, int shownLength);
  const std::vector<int>& litShares(const GrayPicture& picture, int row, int slot);
  void blendRow(const GrayPicture& picture, const Tap& tap, std::uint32_t* out);

  Size picture_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  BlendPalette palette_{};
  // Two picture rows blended across, cached while one scale() walks down the rows.
  std::array<std::vector<int>, 2> shares_;
  std::array<int, 2> sharesRow_{-1, -1};
};

}  // namespace vorkadel
