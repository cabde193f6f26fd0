/*
 * Draws a picture into the window's surface by software scaling and sends the changed part to the
 * screen. show first lets reconfigured bring placement, palette and scaler up to date, then picks
 * the rows: all when a whole redraw is due, otherwise the span that differs from lastPicture_.
 * After drawing it stores the picture for the next comparison.
 */
#include "platform/sdl/surface_presenter.h"

#include <algorithm>

namespace vorkadel {

namespace {

constexpr int BYTES_PER_PIXEL = 4;
constexpr std::size_t FULL_SHARE = 256;

// Entry n is the lit colour at n/256 of its strength, rounded to nearest: a full 255 at share 128
// gives (32640 + 128) / 256 = 128.
BlendPalette blendPalette(const SDL_PixelFormat* format, Rgb lit) {
  BlendPalette palette{};
  for (std::size_t share = 0; share < palette.size(); ++share) {
    const auto part = [share](std::uint8_t full) {
      return static_cast<Uint8>((full * share + FULL_SHARE / 2) / FULL_SHARE);
    };
    palette[share] = SDL_MapRGB(format, part(lit.red), part(lit.green), part(lit.blue));
  }
  return palette;
}

// Black around the picture; the picture covers the rest.
void fillBorders(SDL_Surface* surface, Placement shown) {
  // The side strips take the full height and the other two only the picture's width, so none
  // overlap. An 800x600 picture at x 100 in a 1000x600 window gets strips at 0 and 900, both 100
  // wide.
  const int right = shown.x + shown.size.width, bottom = shown.y + shown.size.height;
  const SDL_Rect borders[] = {{0, 0, shown.x, surface->h},
                              {right, 0, surface->w - right, surface->h},
                              {shown.x, 0, shown.size.width, shown.y},
                              {shown.x, bottom, shown.size.width, surface->h - bottom}};
  SDL_FillRects(surface, borders, 4, SDL_MapRGB(surface->format, 0, 0, 0));
}

}  // namespace

void SurfacePresenter::useTheWindowsOwnPixels() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

std::unique_ptr<SurfacePresenter> SurfacePresenter::open(SDL_Window* window, Scale scale) {
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  // show writes pixels as 32-bit values, so a surface with another pixel size is refused here.
  if (surface == nullptr || surface->format->BytesPerPixel != BYTES_PER_PIXEL) return nullptr;
  return std::make_unique<SurfacePresenter>(window, scale);
}

bool SurfacePresenter::lockPixels(SDL_Surface* surface) {
  return !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0;
}

void SurfacePresenter::show(const GrayPicture& picture, Rgb lit, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  // reconfigured stands first so that || cannot skip it; otherwise the scaler could keep its old
  // sizes.
  wholeDue_ = reconfigured(*surface, picture, lit) || whole || wholeDue_;
  whole = wholeDue_;
  const RowSpan rows = whole ? RowSpan{0, shown_.size.height} : changedRows(picture);
  if (rows.empty()) return;
  if (whole) fillBorders(surface, shown_);
  if (!lock_(surface)) return;
  // pitch counts bytes, so the offset is worked out in bytes; the scaler gets its stride in
  // pixels.
  std::uint8_t* area = static_cast<std::uint8_t*>(surface->pixels) + shown_.y * surface->pitch +
                       shown_.x * BYTES_PER_PIXEL;
  scaler_.scale(picture, rows, reinterpret_cast<std::uint32_t*>(area),
                surface->pitch / BYTES_PER_PIXEL);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  lastPicture_ = picture;
  wholeDue_ = false;
  // Rows count from the top of the shown area, hence the added shown_.y; a whole redraw sends the
  // borders too.
  const SDL_Rect changed =
      whole ? SDL_Rect{0, 0, surface->w, surface->h}
            : SDL_Rect{shown_.x, shown_.y + rows.begin, shown_.size.width, rows.end - rows.begin};
  SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

// A resized window gets new pixels; a new picture size or colour needs a new scale.
bool SurfacePresenter::reconfigured(const SDL_Surface& surface, const GrayPicture& picture,
                                    Rgb lit) {
  const Size surfaceSize{surface.w, surface.h};
  const Size pictureSize{picture.width, picture.height};
  if (&surface == surface_ && surfaceSize == surfaceSize_ && pictureSize == pictureSize_ &&
      lit == lit_) {
    return false;
  }
  surface_ = &surface;
  surfaceSize_ = surfaceSize;
  pictureSize_ = pictureSize;
  lit_ = lit;
  shown_ = picturePlace(pictureSize, surfaceSize, scale_);
  scaler_.configure(pictureSize, shown_.size, blendPalette(surface.format, lit));
  return true;
}

// Needs lastPicture_ to have the same size, so show calls it only when no whole redraw is due. The
// span runs from the first to the last differing row: changes in rows 10 and 90 take in all
// between.
RowSpan SurfacePresenter::changedRows(const GrayPicture& picture) const {
  const auto width = static_cast<std::ptrdiff_t>(picture.width);
  int first = -1, last = -1;
  for (int y = 0; y < picture.height; ++y) {
    const auto row = picture.pixels.begin() + y * width;
    if (!std::equal(row, row + width, lastPicture_.pixels.begin() + y * width)) {
      if (first < 0) first = y;
      last = y;
    }
  }
  return first < 0 ? RowSpan{} : scaler_.shownRows(first, last);
}

}  // namespace vorkadel
