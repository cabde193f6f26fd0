#pragma once
// The picture through an SDL renderer: the native picture as a texture, enlarged by whole
// numbers into a second one with crisp pixels, drawn smoothly to its place; presented at the
// display's refresh where the renderer syncs.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/picture_presenter.h"
#include "platform/sdl/window_layout.h"

namespace vorkadel {

class GpuPresenter : public PicturePresenter {
 public:
  explicit GpuPresenter(SDL_Renderer* renderer);  // takes the renderer over

  void show(const GrayPicture& picture, Rgb lit, bool whole) override;
  void deviceReset() override;

 private:
  struct Destroyer {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, Destroyer>;

  void upload(const GrayPicture& picture, Rgb lit);
  void scaleCrisp(Placement shown);

  std::unique_ptr<SDL_Renderer, Destroyer> renderer_;
  TexturePtr picture_;  // the native picture, one texel a pixel
  Size pictureSize_;
  TexturePtr crisp_;  // the picture scaled up by whole numbers
  Size crispSize_;
  std::vector<std::uint32_t> texels_;
};

}  // namespace vorkadel
