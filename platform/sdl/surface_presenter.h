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
  // nullptr when the window's pixels cannot be had in a 32-bit format.
  static std::unique_ptr<SurfacePresenter> open(SDL_Window* window);

  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  void show(const GrayPicture& picture, Rgb lit, bool whole) override;

 private:
  bool reconfigured(const SDL_Surface& surface, const GrayPicture& picture, Rgb lit);
  RowSpan changedRows(const GrayPicture& picture) const;

  SDL_Window* window_ = nullptr;
  PictureScaler scaler_;
  // What the scaler is configured for.
  const SDL_Surface* surface_ = nullptr;
  Size surfaceSize_;
  Size pictureSize_;
  Rgb lit_;
  Placement shown_;
  GrayPicture lastPicture_;
};

}  // namespace vorkadel
