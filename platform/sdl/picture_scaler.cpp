/*
 * Sizes are worked out once and then only looked up: configure fills a table of taps for the
 * columns and one for the rows, and shownRows and scale rely on both, so it has to run first.
 * scale goes down the shown rows, mixing picture pixels across into lit shares, then two such rows
 * into one, and turns only the final share into a pixel value through the palette.
 */
#include "platform/sdl/picture_scaler.h"

#include <algorithm>

namespace vorkadel {

namespace {
constexpr int FULL_SHARE = 256;
}  // namespace

// The shown pixel i samples the enlargement (whole factor k, length L = k x picture) at its
// centre, (i + 1/2) x L / shown - 1/2, in 1/256ths of an enlarged pixel.
std::vector<PictureScaler::Tap> PictureScaler::taps(int pictureLength, int shownLength) {
  const int factor = crispSize({pictureLength, 1}, {shownLength, 1}).width / pictureLength;
  const std::int64_t enlarged = std::int64_t{pictureLength} * factor;
  std::vector<Tap> taps(static_cast<std::size_t>(shownLength));
  for (int i = 0; i < shownLength; ++i) {
    // Never below 0: the enlargement is at least as long as the shown row.
    const std::int64_t at =
        (2 * i + 1) * enlarged * FULL_SHARE / (2 * std::int64_t{shownLength}) - FULL_SHARE / 2;
    // With 2 picture pixels shown as 5 and a factor of 3, i = 2 gives at = 5 x 6 x 256 / 10 - 128
    // = 640. So left is 2 and right is 3, which lie in picture pixels 0 and 1, and the weight is
    // 640 % 256 = 128, an even mix.
    const std::int64_t left = std::min(at / FULL_SHARE, enlarged - 1);
    const std::int64_t right = std::min(left + 1, enlarged - 1);
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.first = static_cast<int>(left / factor);
    tap.second = static_cast<int>(right / factor);
    // Two enlarged pixels cut from one picture pixel are alike, so weight 0 loses nothing and lets
    // blendRow do without a second row.
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(at % FULL_SHARE);
  }
  return taps;
}

void PictureScaler::configure(Size picture, Size shown, const BlendPalette& palette) {
  picture_ = picture;
  columns_ = taps(picture.width, shown.width);
  rows_ = taps(picture.height, shown.height);
  palette_ = palette;
  for (std::vector<int>& shares : shares_) shares.assign(columns_.size(), 0);
}

RowSpan PictureScaler::shownRows(int firstRow, int lastRow) const {
  const auto touched = [&](const Tap& tap) {
    return tap.second >= firstRow && tap.first <= lastRow;
  };
  // Taps only move forward along the picture, so the touched rows lie together. When none is
  // touched, both searches stop at the end and the span is empty.
  const auto begin = std::find_if(rows_.begin(), rows_.end(), touched);
  const auto end = std::find_if_not(begin, rows_.end(), touched);
  return {static_cast<int>(begin - rows_.begin()), static_cast<int>(end - rows_.begin())};
}

const std::vector<int>& PictureScaler::litShares(const GrayPicture& picture, int row, int slot) {
  const std::size_t s = static_cast<std::size_t>(slot);
  if (sharesRow_[s] == row) return shares_[s];
  const std::uint8_t* pixels = &picture.pixels[static_cast<std::size_t>(row * picture.width)];
  std::vector<int>& shares = shares_[s];
  for (std::size_t x = 0; x < columns_.size(); ++x) {
    const Tap& tap = columns_[x];
    shares[x] = (pixels[tap.first] != 0 ? FULL_SHARE - tap.weight : 0) +
                (pixels[tap.second] != 0 ? tap.weight : 0);
  }
  sharesRow_[s] = row;
  return shares;
}

void PictureScaler::scale(const GrayPicture& picture, RowSpan rows, std::uint32_t* area,
                          int pitch_px) {
  // The picture's pixels may have changed since the last call, so shares cached then must not be
  // reused.
  sharesRow_ = {-1, -1};
  const int last = std::min(rows.end, static_cast<int>(rows_.size()));
  for (int y = std::max(rows.begin, 0); y < last; ++y) {
    const Tap& tap = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* out = area + std::int64_t{y} * pitch_px;
    // Most shown rows repeat the one above: the same picture row, unblended.
    const bool repeat = y > rows.begin && tap.weight == 0 &&
                        rows_[static_cast<std::size_t>(y - 1)].weight == 0 &&
                        rows_[static_cast<std::size_t>(y - 1)].first == tap.first;
    if (repeat) {
      std::copy_n(out - pitch_px, columns_.size(), out);
    } else {
      blendRow(picture, tap, out);
    }
  }
}

void PictureScaler::blendRow(const GrayPicture& picture, const Tap& tap, std::uint32_t* out) {
  // Each picture row keeps its slot (by parity) while the shown rows walk down past it.
  const std::vector<int>& upper = litShares(picture, tap.first, tap.first % 2);
  if (tap.weight == 0) {
    for (std::size_t x = 0; x < columns_.size(); ++x) {
      out[x] = palette_[static_cast<std::size_t>(upper[x])];
    }
    return;
  }
  // A weight above 0 means second is first + 1: the other parity, hence the other slot, and upper
  // is not overwritten.
  const std::vector<int>& lower = litShares(picture, tap.second, tap.second % 2);
  for (std::size_t x = 0; x < columns_.size(); ++x) {
    // Adding half rounds to the nearest share. Two full shares give (65536 + 128) / 256 = 256, the
    // palette's last index.
    const int share =
        ((FULL_SHARE - tap.weight) * upper[x] + tap.weight * lower[x] + FULL_SHARE / 2) /
        FULL_SHARE;
    out[x] = palette_[static_cast<std::size_t>(share)];
  }
}

}  // namespace vorkadel
