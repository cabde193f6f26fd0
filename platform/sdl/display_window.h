#pragma once
// The monitor: a resizable window titled VORKADEL that shows the video memory's picture in
// the old monitor's shape, crisp pixels scaled by whole numbers and then smoothly to the window.

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/core/video_memory.h"
#include "platform/sdl/picture_presenter.h"
#include "platform/settings/machine_settings.h"

namespace vorkadel {

class DisplayWindow {
 public:
  // nullptr when no window can be had (SDL_GetError() says why).
  static std::unique_ptr<DisplayWindow> open(const MachineSettings& settings);

  DisplayWindow() = default;

  // Draws the picture and presents it (at the display's refresh where the renderer syncs).
  // `whole` redraws all of the window, after it was resized or uncovered.
  void show(const ScreenImage& image, bool whole);
  void toggleFullscreen();
  // The renderer lost its device (SDL_RENDER_DEVICE_RESET); the next show draws anew.
  void renderDeviceReset();
  // One refresh of the display the window is on.
  std::int64_t refreshPeriodNs() const;

 private:
  struct Destroyer {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };

  MachineSettings settings_;
  std::unique_ptr<SDL_Window, Destroyer> window_;
  std::unique_ptr<PicturePresenter> presenter_;
};

}  // namespace vorkadel
