#pragma once
// The picture drawn on the processor into the window's own pixels, for a computer without a
// GPU: only the rows that changed since the last picture are scaled and sent to the screen.

#include <SDL.h>

#include <memory>

#include "platform/sdl/picture_presenter.h"
#include "platform/sdl/picture_scaler.h"

namespace vorkadel {

class SurfacePresenter : public PicturePresenter {
 public:
  // Before open, and before any other thread calls SDL (its hints have no lock): else SDL hands
  // out the window's pixels through a renderer of its own, the slow one again.
  static void useTheWindowsOwnPixels();
  // nullptr when the window's pixels cannot be had in a 32-bit format.
  static std::unique_ptr<SurfacePresenter> open(SDL_Window* window, Scale scale);

  // Makes the window's pixels writable: SDL's lock where the surface needs one. False when
  // they cannot be had this time.
  using PixelLock = bool (*)(SDL_Surface* surface);
  static bool lockPixels(SDL_Surface* surface);

  SurfacePresenter(SDL_Window* window, Scale scale, PixelLock lock = lockPixels)
      : window_(window), scale_(scale), lock_(lock) {}

  void show(const GrayPicture& picture, Rgb lit, bool whole) override;

 private:
  bool reconfigured(const SDL_Surface& surface, const GrayPicture& picture, Rgb lit);
  RowSpan changedRows(const GrayPicture& picture) const;

  SDL_Window* window_ = nullptr;
  Scale scale_ = Scale::Smooth;
  PixelLock lock_ = lockPixels;
  PictureScaler scaler_;
  // What the scaler is configured for.
  const SDL_Surface* surface_ = nullptr;
  Size surfaceSize_;
  Size pictureSize_;
  Rgb lit_;
  Placement shown_;
  // What the window shows, and whether all of it is to be redrawn: both change only once a
  // picture has been drawn, so that one whose pixels could not be had is drawn next time.
  GrayPicture lastPicture_;
  bool wholeDue_ = true;
};

}  // namespace vorkadel
