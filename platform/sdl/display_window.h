#pragma once
// The monitor: a resizable window titled VORKADEL that shows the video memory's picture in
// the old monitor's shape, crisp pixels scaled by whole numbers and then smoothly to the window.

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/core/video_memory.h"
#include "platform/sdl/settings.h"
#include "platform/sdl/window_layout.h"

namespace vorkadel {

class DisplayWindow {
 public:
  // nullptr when no window can be had (SDL_GetError() says why).
  static std::unique_ptr<DisplayWindow> open(const MachineSettings& settings);

  DisplayWindow() = default;

  // Draws the picture and presents it (at the display's refresh where the renderer syncs).
  void show(const ScreenImage& image);
  void toggleFullscreen();
  // One refresh of the display the window is on.
  std::int64_t refreshPeriodNs() const;

 private:
  struct Destroyer {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, Destroyer>;

  void upload(const ScreenImage& image);
  void scaleCrisp(Placement shown);

  MachineSettings settings_;
  std::unique_ptr<SDL_Window, Destroyer> window_;
  std::unique_ptr<SDL_Renderer, Destroyer> renderer_;
  TexturePtr picture_;  // the native picture, one texel a pixel
  Size pictureSize_;
  TexturePtr crisp_;  // the picture scaled up by whole numbers
  Size crispSize_;
};

}  // namespace vorkadel
