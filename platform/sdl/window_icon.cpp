/*
 * Widens the built-in grey and alpha pairs to four bytes a pixel and gives them to SDL as the
 * window's icon.
 */
#include "platform/sdl/window_icon.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "window_icon_pixels.h"

namespace vorkadel {

void setWindowIcon(SDL_Window* window) {
  constexpr auto PIXELS = static_cast<std::size_t>(WINDOW_ICON_SIZE * WINDOW_ICON_SIZE);
  static_assert(sizeof(WINDOW_ICON_GREY_ALPHA) == PIXELS * 2);
  std::array<std::uint8_t, PIXELS * 4> rgba{};
  for (std::size_t pixel = 0; pixel < PIXELS; ++pixel) {
    const std::uint8_t grey = WINDOW_ICON_GREY_ALPHA[pixel * 2];
    rgba[pixel * 4] = grey;
    rgba[pixel * 4 + 1] = grey;
    rgba[pixel * 4 + 2] = grey;
    rgba[pixel * 4 + 3] = WINDOW_ICON_GREY_ALPHA[pixel * 2 + 1];
  }
  // The surface borrows rgba instead of copying it, so the array must outlive it. RGBA32 names the
  // order of the bytes in memory, whatever the processor's byte order.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), WINDOW_ICON_SIZE, WINDOW_ICON_SIZE, 32,
                                         WINDOW_ICON_SIZE * 4, SDL_PIXELFORMAT_RGBA32);
  // Without an icon the window shows the desktop's own; nothing else depends on it.
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  // SDL_SetWindowIcon has made its own copy by now.
  SDL_FreeSurface(icon);
}

}  // namespace vorkadel
