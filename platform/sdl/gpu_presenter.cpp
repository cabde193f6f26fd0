/*
 * Draws each picture in two steps through two textures kept between frames. show() uploads the
 * picture, has it enlarged into the crisp texture, then clears the window and draws that texture
 * into the letterboxed place. The order matters, as scaleCrisp() reads the texture and size that
 * upload() leaves behind.
 */
#include "platform/sdl/gpu_presenter.h"

namespace vorkadel {

namespace {

std::uint32_t argb(Rgb colour) {
  // Alpha is always opaque: 0x12, 0x34, 0x56 give 0xFF123456.
  return 0xFF000000u | std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 |
         colour.blue;
}

}  // namespace

GpuPresenter::GpuPresenter(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
}

// A GPU redraws the whole window each time anyway.
void GpuPresenter::show(const GrayPicture& picture, Rgb lit, bool /*whole*/) {
  upload(picture, lit);
  SDL_Renderer* renderer = renderer_.get();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const Placement shown = letterbox({width, height});
  scaleCrisp(shown);
  // The black clear fills the bars around the picture.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect target{shown.x, shown.y, shown.size.width, shown.size.height};
  SDL_RenderCopy(renderer, crisp_.get(), nullptr, &target);
  SDL_RenderPresent(renderer);
}

// SDL keeps the lost textures' handles valid to be destroyed; new ones come with the picture.
void GpuPresenter::deviceReset() {
  picture_.reset();
  crisp_.reset();
}

void GpuPresenter::upload(const GrayPicture& picture, Rgb lit) {
  const Size size{picture.width, picture.height};
  // deviceReset() leaves pictureSize_ as it was, so the null texture alone must bring about a new
  // one.
  if (!picture_ || !(size == pictureSize_)) {
    picture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
    SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
    pictureSize_ = size;
  }
  const std::uint32_t litTexel = argb(lit);
  const std::uint32_t darkTexel = argb({});
  texels_.resize(picture.pixels.size());
  for (std::size_t i = 0; i < texels_.size(); ++i) {
    texels_[i] = picture.pixels[i] ? litTexel : darkTexel;
  }
  // The pitch is in bytes, 2560 for a width of 640. SDL reads height rows of it, so the picture
  // must hold width times height pixels.
  SDL_UpdateTexture(picture_.get(), nullptr, texels_.data(),
                    size.width * static_cast<int>(sizeof(std::uint32_t)));
}

void GpuPresenter::scaleCrisp(Placement shown) {
  const Size size = crispSize(pictureSize_, shown.size);
  if (!crisp_ || !(size == crispSize_)) {
    crisp_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, size.width, size.height));
    SDL_SetTextureScaleMode(crisp_.get(), SDL_ScaleModeLinear);
    crispSize_ = size;
  }
  SDL_SetRenderTarget(renderer_.get(), crisp_.get());
  SDL_RenderCopy(renderer_.get(), picture_.get(), nullptr, nullptr);
  // Back to the window, or show() would clear and draw into the crisp texture itself.
  SDL_SetRenderTarget(renderer_.get(), nullptr);
}

}  // namespace vorkadel
